// Fuzzes the rule file parser, the rewrite and the spinner: the input is a rule file and an article,
// separated by the first NUL byte. The production rewrite must equal the step-by-step reference.
#include "platform/TextFile.h"
#include "rewriter/Spinner.h"
#include "rewriter/SpintaxOf.h"
#include "support/ReferenceSpintaxOf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 8192)
        return 0; // the reference takes every step literally; keep cases small
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QStringList lines = splitLines(decodeText(split < 0 ? bytes : bytes.left(split)));
    const QString article = split < 0 ? QString() : decodeText(bytes.mid(split + 1));

    RandomEngine random(7);
    RandomEngine referenceRandom(7);
    const QString spintax = spintaxOf(article, RuleDatabase(lines), random);
    if (spintax != test::referenceSpintaxOf(article, lines, referenceRandom)) {
        std::fputs("the rewrite differs from the reference\n", stderr);
        std::abort();
    }
    (void)spin(spintax, random);
    return 0;
}
