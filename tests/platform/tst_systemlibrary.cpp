#include "platform/SystemLibrary.h"

#include <QtTest>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace morvane;

class SystemLibraryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A function the library has is reached; one it lacks, or a library that is not there, gives
    // the reason the caller passes on to the user.
    void resolve_reachesFunctionsAndNamesWhatIsMissing()
    {
#ifndef Q_OS_LINUX
        QSKIP("the C library's name is that of Linux");
#endif
        SystemLibrary c(u"c"_s, 6);
        decltype(&std::strlen) length = nullptr;
        QVERIFY(c.resolve(length, "strlen"));
        QCOMPARE(length("four"), std::size_t(4));
        QVERIFY(c.errorString().isEmpty());

        void (*nothing)() = nullptr;
        QVERIFY(!c.resolve(nothing, "morvane_no_such_function"));
        QVERIFY(!nothing);
        QVERIFY2(c.errorString().contains(u"has no function morvane_no_such_function"_s),
                 qPrintable(c.errorString()));

        SystemLibrary missing(u"morvane-no-such-library"_s, 1);
        QVERIFY(!missing.resolve(nothing, "anything"));
        QVERIFY2(missing.errorString().contains(u"morvane-no-such-library"_s),
                 qPrintable(missing.errorString()));
    }
};

QTEST_GUILESS_MAIN(SystemLibraryTest)
#include "tst_systemlibrary.moc"
