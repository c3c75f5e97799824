// Reading a caption-track answer, from its bytes to article text: an ordinary track and hostile
// answers of many start markers, reported per size so the growth shows (linear in the size).
#include "video/TimedTextFormat.h"
#include "video/TranscriptText.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

using namespace morvane;

namespace {

QByteArray ordinaryTrack(qsizetype bytes)
{
    const QByteArray line = "<text start=\"1.5\" dur=\"2\">Some words of a caption &amp;amp; more. </text>";
    return "<transcript>" + line.repeated(bytes / line.size()) + "</transcript>";
}

// Start markers without end markers, then one end marker: each start used to search to the end.
QByteArray hostileTrack(qsizetype bytes)
{
    return "<transcript><text start=\"0\">" + QByteArray("\">").repeated(bytes / 2) + "</text>";
}

void readAnswer(benchmark::State& state, const QByteArray& answer)
{
    for (auto _ : state) {
        const QString text = cleanTranscript(captionLines(xmlViewText(answer)));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * answer.size());
}

void BM_OrdinaryTrack(benchmark::State& state)
{
    readAnswer(state, ordinaryTrack(state.range(0)));
}

void BM_HostileTrack(benchmark::State& state)
{
    readAnswer(state, hostileTrack(state.range(0)));
}

} // namespace

BENCHMARK(BM_OrdinaryTrack)->Arg(400 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileTrack)->Arg(400 << 10)->Arg(800 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
