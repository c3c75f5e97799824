/*
 * Holds the user-visible texts and fixed values of the video window and its caption sources as
 * shared constants, grouped by the step that shows them. Being inline variables in a header, each
 * is one object across every file that includes it. Texts with %1, %2 and so on are templates
 * filled by QString::arg, so their placeholders' count and order are part of what callers rely on.
 * kBulkProgressBar differs: its %v and %m are filled by the progress bar itself.
 */
#pragma once

#include <QString>

// Every text the video window and its operations show the user, and the fixed values they work
// with, in one place.
namespace morvane::videotexts {

// Where the captions and the videos live, and the support page.
inline const QString kDefaultTimedTextBase = QStringLiteral("http://video.google.com");
// Kept as a char array, the form qgetenv and qEnvironmentVariable take. According to
// DefaultCaptionSource.h, an http or https address here replaces the default base. Setting it also
// stops yt-dlp from being the default source even when yt-dlp is on PATH.
inline constexpr char kTimedTextBaseVariable[] = "MORVANE_TIMEDTEXT_URL";
// A video ID appended directly behind the trailing "v=" forms the video's watch address.
inline const QString kWatchAddressPrefix = QStringLiteral("https://www.youtube.com/watch?v=");
inline const QString kSupportPage = QStringLiteral("https://morvane.app/support");

// Support mode.
inline const QString kDebugId = QStringLiteral("debug");
inline const QString kTestVideoId = QStringLiteral("ce9f7nvAjR4");

// Message titles.
inline const QString kTitleMissingInfo = QStringLiteral("Missing Info");
// Differs from kTitleMissingInfo only in the case of "info"; the two are separate titles, so
// merging them changes what a dialog shows.
inline const QString kTitleMissingInfoLower = QStringLiteral("Missing info");
inline const QString kTitleConnectionError = QStringLiteral("Connection Error");
inline const QString kTitleInvalidVideoId = QStringLiteral("Invalid Video ID");
inline const QString kTitleInvalidTitle = QStringLiteral("Invalid Title");
inline const QString kTitleReplaceArticle = QStringLiteral("Replace Article");
inline const QString kTitleError = QStringLiteral("Error");
inline const QString kTitleInfo = QStringLiteral("Info");
inline const QString kTitleSupport = QStringLiteral("Support");
inline const QString kTitleSavedContent = QStringLiteral("Saved Content");
inline const QString kTitleDone = QStringLiteral("Done");
// Differs from kTitleDone only by its "!", and is kept apart for the bulk run.
inline const QString kTitleBulkDone = QStringLiteral("Done!");
inline const QString kTitleBulkStopped = QStringLiteral("Stopped");
inline const QString kTitleQuickInfo = QStringLiteral("Quick Info");

// Listing the caption tracks.
inline const QString kEnterVideoId =
    QStringLiteral("Please enter a Video id to get started. If you have doubts, please "
                   "see the help window (Help menu) or the README for more details.");
inline const QString kNotConnected = QStringLiteral("You are not connected to the Internet.");
// Names the input forms the ID field is said to take (a bare ID or a watch, short, live or embed
// address); keep it in line with what the ID check accepts.
inline const QString kInvalidVideoId = QStringLiteral(
    "Invalid video ID. Please enter a valid ytb video id or a watch, short, live or embed address of a "
    "video. For more details, please see the help window (Help menu) or the README.");
inline const QString kNoLanguages = QStringLiteral(
    "Ooops! Seems that something was wrong as we could not find available languages for the video. Please "
    "make sure that A) the video id that you entered is ok and B) that the video has available CC's. Please "
    "see the help window (Help menu) or the README for more info.");
// Quotes the label kGetTranscription; renaming that button means changing this text too.
inline const QString kSelectLanguage =
    QStringLiteral("Done. Please select a language and click 'Get Transcription'.");
// Names port 80, the default port of the plain http scheme the default timed-text base uses.
inline const QString kCannotConnect = QStringLiteral(
    "We have detected that the app cannot connect to the Internet. In general, this is caused by a Firewall "
    "rule that blocks port 80. Please make sure that your firewall allows web connections through Port 80 "
    "and retry.");
// %1 is the video ID. %2 and %3 are the two language parts, joined by the same " - " that
// kLanguageCodeSeparator holds.
inline const QString kLanguageEntry = QStringLiteral("Video ID: %1. Language: %2 - %3");
// The same three characters that stand between %2 and %3 in kLanguageEntry, so a change here
// belongs there too.
inline const QString kLanguageCodeSeparator = QStringLiteral(" - ");
inline const QString kSkippedLanguageCode = QStringLiteral("ru");

// Fetching a track.
inline const QString kSelectVideoAndLanguage = QStringLiteral("Please select a Video + Language first.");
// transcriptView shows this when a fetched track's cleaned text comes out empty.
inline const QString kNotFound =
    QStringLiteral("We could not find content for the selected video + language (this may "
                   "happen sometimes). Please try with another language and/or video.");
inline const QString kSupportDone =
    QStringLiteral("Done. Please follow the instructions and allow up to 24 hs to get a reply. Thanks");

// The support log's frames.
inline const QString kLogPart1Start =
    QStringLiteral("---- Debug Info, Part 1 Start (Getting Subtitles - HTML)");
// The frames SupportLog writes: part 1 around a listing's markup, part 2 around its text, and one
// part 3 around each fetched track.
inline const QString kLogPart1End = QStringLiteral("---- Debug Info, Part 1 End (Getting Subtitles - HTML)");
inline const QString kLogPart2Start = QStringLiteral("---- Debug Info, Part 2 Start (Getting Subtitles)");
inline const QString kLogPart2End = QStringLiteral("---- Debug Info, Part 2 End (Getting Subtitles)");
inline const QString kLogPart3Start =
    QStringLiteral("---- Debug Info, Part 3 Start (Getting Specific Subtitle)");
inline const QString kLogPart3End = QStringLiteral("---- Debug Info, Part 3 End (Getting Specific Subtitle)");
// SupportLog fills %1 with the page's error. Any text the server sent follows after a CRLF.
inline const QString kLogRequestFailed = QStringLiteral("The request failed: %1");

// Request failures: what happened, in plain words. kCannotConnect stays for a request that could
// not reach the service at all.
inline const QString kRequestTimedOut =
    QStringLiteral("The caption service did not answer within %1 seconds.");
// The singular form for a one-second limit, where kRequestTimedOut would read "1 seconds".
inline const QString kRequestTimedOutOneSecond =
    QStringLiteral("The caption service did not answer within 1 second.");
// %1 is the size limit in megabytes.
inline const QString kAnswerTooLarge = QStringLiteral("The answer was larger than %1 MB.");
// %1 is the HTTP status code the service answered with.
inline const QString kHttpStatus = QStringLiteral("The caption service answered with an error (HTTP %1).");
inline const QString kTooManyRedirects =
    QStringLiteral("The caption service sent the request on to other addresses too often.");
// %1 is the detail of why the answer could not be read.
inline const QString kAnswerUnreadable =
    QStringLiteral("The answer of the caption service could not be read (%1).");
// %1 is the detail of the failure.
inline const QString kRequestFailed = QStringLiteral("The request to the caption service failed (%1).");
// %1 is the text that was given as an address, shown in quotes.
inline const QString kNotAnAddress = QStringLiteral("\"%1\" is no http or https address.");
// Has no placeholder, unlike the other failure texts.
inline const QString kRequestCancelled = QStringLiteral("Cancelled.");

// Saving.
inline const QString kEnterVideoIdFirst = QStringLiteral("Please enter a Video ID First.");
inline const QString kTitleInputTitle = QStringLiteral("Please enter a title");
inline const QString kTitleInputPrompt = QStringLiteral(
    "Please enter a title for this video without special characters. The title will be used as filename.");
inline const QString kMissingTitle = QStringLiteral("The file has not been saved (missing title)");
// %1 is the title. %2 is either empty or a clause such as kTitleHolds, which begins with ", " so
// it reads right after "file name". For example, kTitleHolds.arg(kControlCharacter) in %2 gives
// "... cannot be used as a file name, as it holds a control character."
inline const QString kNotPlainTitle =
    QStringLiteral("The file has not been saved: \"%1\" cannot be used as a file name%2. A title must not be "
                   "\".\" or \"..\" "
                   "and must not hold \\ / : * ? \" < > | or control characters. Please change the title.");
inline const QString kTitleHolds = QStringLiteral(", as it holds %1");
// Fills kTitleHolds's %1.
inline const QString kControlCharacter = QStringLiteral("a control character");
// A lower-case fragment without a full stop, made to read inside a sentence, as in kSaveFailed's
// %1.
inline const QString kArticleAppeared = QStringLiteral("an article of that name appeared meanwhile");
inline const QString kNoArticleFolder = QStringLiteral(
    "The file has not been saved: no article folder is chosen. Please choose the article folder in Step 1 "
    "first.");
// %1 is the name of the article that already exists.
inline const QString kReplaceArticle = QStringLiteral(
    "An article named \"%1\" already exists in the article folder. Do you want to replace it?");
// %1 is the reason the save failed.
inline const QString kSaveFailed = QStringLiteral("The file has not been saved: %1");
inline const QString kSaved = QStringLiteral("Done.");
// %1 is the name the article was saved under.
inline const QString kSavedAs = QStringLiteral("Saved as %1.");

// The bulk run.
inline const QString kEnterVideoUrls = QStringLiteral("Please enter some video URL's (one per line)");
inline const QString kEnterTitles = QStringLiteral("Please enter a title for each video  (one per line)");
// %1 is the number of titles and %2 the number of videos, in that order; per the text, surplus
// titles are allowed.
inline const QString kMoreTitles =
    QStringLiteral("Please enter more titles. There are %1 titles for %2 videos. Comment: "
                   "It doesn't matter if you add more titles than videos.");
// %1 is the title's number and %2 the title. Unlike kNotPlainTitle, it also rules out an empty
// title and tells the user that nothing was fetched.
inline const QString kBulkNotPlainTitle = QStringLiteral(
    "Title #%1 (\"%2\") cannot be used as a file name. A title must not be empty, \".\" or \"..\" and must "
    "not hold \\ / : * ? \" < > | or control characters. Nothing has been fetched.");
inline const QString kBulkStarting =
    QStringLiteral("Please wait, the software is doing everything for you...");
// %1 is the current video's number and %2 the number of videos.
inline const QString kBulkProgress =
    QStringLiteral("Please wait, the software is doing everything for you (video #%1 of %2) ...");
// A progress bar format: the bar puts its current value for %v and its maximum for %m, so
// QString::arg must not be applied.
inline const QString kBulkProgressBar = QStringLiteral("video #%v of %m");
inline const QString kBulkIdle = QStringLiteral("Please wait...");
inline const QString kBulkDone = QStringLiteral("Done! The content has been saved as .txt articles. ");
inline const QString kBulkDoneWithFailures = QStringLiteral("Finished, but not every video gave an article.");
inline const QString kTitleBulkFinished = QStringLiteral("Finished");
// Has no placeholder.
inline const QString kBulkContinue =
    QStringLiteral("Stopped. Press Ok to go on with the videos not yet done; articles this window saved are "
                   "not fetched again.");
inline const QString kBulkSkippedHeading =
    QStringLiteral("Already saved by the last run, so not fetched again:");
// %1 is the video's number, %2 the video, and %3 the name it was saved as.
inline const QString kBulkSkipped = QStringLiteral("- #%1 %2 as %3");
// %1 is the last video done and %2 the number of videos.
inline const QString kBulkStopped = QStringLiteral("Stopped after video #%1 of %2.");
// %1 is the video whose request was dropped, and %2 the number of videos.
inline const QString kBulkStoppedDuring =
    QStringLiteral("Stopped at video #%1 of %2, whose request was abandoned.");
// %1 is the number of articles saved and %2 the number of videos.
inline const QString kBulkSavedCount = QStringLiteral("Articles saved: %1 of %2 videos.");
inline const QString kBulkRenamedHeading =
    QStringLiteral("Saved under a free name, as an article of that name existed:");
// %1 is the free name used and %2 the name that was asked for.
inline const QString kBulkRenamed = QStringLiteral("- %1 instead of %2");
inline const QString kBulkNoneHeading = QStringLiteral("Videos that gave no article:");
// %3 is one of the kReason texts below, each lower-case without a full stop so it reads after the
// colon.
inline const QString kBulkNone = QStringLiteral("- #%1 %2: %3");
inline const QString kReasonEmptyId = QStringLiteral("no video ID");
inline const QString kReasonNotConnected = QStringLiteral("not connected to the Internet");
inline const QString kReasonInvalidId = QStringLiteral("invalid video ID");
inline const QString kReasonNoTracks = QStringLiteral("no caption track listed");
inline const QString kReasonNoText = QStringLiteral("the caption track holds no text");
// %1 is the request's failure text, in parentheses.
inline const QString kReasonRequestFailed = QStringLiteral("the request failed (%1)");
inline const QString kReasonNotPlainTitle = QStringLiteral("the title cannot be used as a file name");
// %1 is the write error, in parentheses.
inline const QString kReasonSaveFailed = QStringLiteral("the article could not be written (%1)");
inline const QString kReasonNoArticleFolder = QStringLiteral("no article folder is chosen");
// %1 is the caption file's failure, in parentheses.
inline const QString kReasonCaptionFile = QStringLiteral("the caption file gave no text (%1)");

// The window.
inline const QString kWindowTitle = QStringLiteral("Get Content From Video");
inline const QString kPleaseWait = QStringLiteral("Please Wait");
inline const QString kInstructions = QStringLiteral("Instructions");
// Quotes the labels kGetList and kGetTranscription; renaming those buttons means changing this
// text too.
inline const QString kQuickInfo = QStringLiteral(
    "To get started, enter a YTB video ID and click 'Get List of Available Languages For the Video'. Then "
    "select a language and click 'Get Transcription'. Please see the help window (Help menu) or the README "
    "for more details.");
inline const QString kVideoIdLabel = QStringLiteral("Video ID:");
inline const QString kGetList = QStringLiteral("Get List of Available Languages For the Video");
inline const QString kLanguagesLabel = QStringLiteral("Available Languages:");
inline const QString kGetTranscription = QStringLiteral("Get Transcription");
inline const QString kCopy = QStringLiteral("Copy");
inline const QString kSave = QStringLiteral("Save");
inline const QString kViewLabel = QStringLiteral("View:");
inline const QString kTextOnly = QStringLiteral("Text Only");
inline const QString kDebugWindow = QStringLiteral("Debug Window");
// Refers to the copy button and "the second button", the order kCopySupportLog and kOpenTicket
// number as steps 1 and 2.
inline const QString kDebugInstructions = QStringLiteral(
    "Once the test has finished, please click the copy to clipboard button (to copy the results to the "
    "clipboard) and then click the second button to open a ticket. Inside the ticket please enter a brief "
    "information of your issue and paste the content that has been copied to the clipboard.");
inline const QString kCopySupportLog = QStringLiteral("Step 1: Copy to Clipboard");
inline const QString kOpenTicket = QStringLiteral("Step 2: Open a Ticket Here");
// Again speaks of "the second button", so it must follow any reordering of the two support steps.
inline const QString kSupportLogCopied =
    QStringLiteral("Done. Please click the second button to open a ticket and paste "
                   "the content (that has been copied to the clipboard) inside.");
inline const QString kVideoUrlsLabel = QStringLiteral("Enter Video Url's Below (One Per Line)");
inline const QString kReadManual =
    QStringLiteral("Please see the help window (Help menu) or the README for more details.");
inline const QString kTitlesLabel =
    QStringLiteral("Enter a Title For Each Article (Converted Video) Below (One Per Line)");
inline const QString kNoSpecialCharacters =
    QStringLiteral("Please don't use special characters. Each video will be saved as a .txt file using the "
                   "title as filename.");
inline const QString kOk = QStringLiteral("Ok");
inline const QString kCancel = QStringLiteral("Cancel");
inline const QString kStop = QStringLiteral("Stop");
inline const QString kContentName = QStringLiteral("Transcript");
inline const QString kSupportLogName = QStringLiteral("Support log");
inline const QString kProgressName = QStringLiteral("Bulk import progress");

// Caption files and the yt-dlp source.
inline const QString kYtDlpProgram = QStringLiteral("yt-dlp");
// %1 is the file and %2 the reason it cannot be read.
inline const QString kCaptionFileUnreadable = QStringLiteral("The caption file \"%1\" cannot be read: %2");
// %1 is the file. Compare kCaptionFileFilter, which offers these formats plus srv1 and json3
// extensions.
inline const QString kNoCaptionFile = QStringLiteral("\"%1\" is no WebVTT, SRT or track XML caption file.");
// %1 is the reason the program could not be started.
inline const QString kYtDlpNotStarted = QStringLiteral("yt-dlp could not be started: %1");
// %1 is the time limit in seconds.
inline const QString kYtDlpNoAnswer = QStringLiteral("yt-dlp gave no answer within %1 seconds");
// %1 is the output limit in megabytes.
inline const QString kYtDlpOutputTooLarge = QStringLiteral("the output of yt-dlp is larger than %1 MB");
// %1 is the exit code and %2 the detail yt-dlp gave.
inline const QString kYtDlpFailed = QStringLiteral("yt-dlp ended with exit code %1: %2");
inline const QString kYtDlpCrashed = QStringLiteral("yt-dlp stopped unexpectedly");
// %1 is the detail of why no JSON object was read.
inline const QString kYtDlpNoObject = QStringLiteral("yt-dlp gave no JSON object (%1)");
// %1 is the track; only the srv1 and json3 formats at an http or https address count.
inline const QString kYtDlpNoTrackFormat =
    QStringLiteral("the track \"%1\" offers no srv1 or json3 captions at an http or https address");
// %1 is the track that was asked for.
inline const QString kTrackNotListed = QStringLiteral("No caption track \"%1\" is listed for the video.");
// %1 is the track's name; the suffix marks an automatic track.
inline const QString kAutomaticTrackName = QStringLiteral("%1 (auto)");
// %1 is the yt-dlp version in use and %2 the number of days. The install command is the same one
// kYtDlpNotFound gives.
inline const QString kYtDlpMayBeOutdated = QStringLiteral(
    "Fetching the captions failed, and the yt-dlp in use is version %1, more than %2 days old. The video "
    "platform changes often, so an update of yt-dlp may be needed (for example with \"pipx install "
    "yt-dlp\"); please see the README.");

// The caption source choice, caption files in the window, and what the window says about yt-dlp.
inline const QString kCaptionSourceLabel = QStringLiteral("Caption source:");
// The label of the timed-text choice among the CaptionSourceKind values.
inline const QString kTimedTextSource = QStringLiteral("Timed-text service");
// The yt-dlp choice's label. It equals kYtDlpProgram's text but is a separate constant, so
// relabelling it does not change the program that is run.
inline const QString kYtDlpSource = QStringLiteral("yt-dlp");
inline const QString kYtDlpNotFound = QStringLiteral(
    "yt-dlp was not found on PATH. Install the Debian package \"yt-dlp\", or a current one with \"pipx "
    "install yt-dlp\", and open this window again.");
inline const QString kCaptionSourceNoteName = QStringLiteral("Caption source note");
// The short form of kYtDlpNotFound, for a list item.
inline const QString kYtDlpNotFoundItem = QStringLiteral("yt-dlp was not found on PATH");
inline const QString kOpenCaptionFile = QStringLiteral("Open Caption File...");
inline const QString kOpenCaptionFileTitle = QStringLiteral("Open Caption File");
inline const QString kAddCaptionFiles = QStringLiteral("Add Caption Files...");
inline const QString kAddCaptionFilesTitle = QStringLiteral("Add Caption Files");
// QFileDialog name filters separated by ";;". The last filter lets a file with any other name be
// picked.
inline const QString kCaptionFileFilter =
    QStringLiteral("Caption files (*.vtt *.srt *.xml *.srv1 *.json3);;All files (*)");
// %1 is the file that held no caption text.
inline const QString kCaptionFileNoText = QStringLiteral("The caption file \"%1\" holds no caption text.");
// %1 is what was opened.
inline const QString kCaptionFileOpened = QStringLiteral("Opened %1.");

} // namespace morvane::videotexts
