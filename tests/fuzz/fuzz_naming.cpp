// Fuzzes the naming of articles from their file names and texts: title, page file name, link
// address, summary and HTML escaping.
#include "platform/TextFile.h"
#include "site/ArticleNaming.h"

#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace morvane;

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fputs(what, stderr);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString name = decodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString title = articleTitle(name);
    const QString page = pageFileName(name);
    const QString address = pageAddress(page);
    check(page.endsWith(QStringLiteral(".html")), "a page file name without .html\n");
    // (compared through UTF-8, which an address is made of: a lone surrogate has no UTF-8 form)
    check(QUrl::fromPercentEncoding(address.toUtf8()) == QString::fromUtf8(page.toUtf8()),
          "a link address that does not lead back to its page\n");
    for (const QChar c : address)
        check(!QStringLiteral("#?&\"'<> \\").contains(c) && c.unicode() >= 0x20 && c.unicode() != 0x7F,
              "a character that breaks a link is left in an address\n");
    for (const QChar c : escapeHtml(title))
        check(c != u'<' && c != u'>' && c != u'"', "markup left in an escaped title\n");
    (void)properCase(name);
    (void)articleSummary(name);
    return 0;
}
