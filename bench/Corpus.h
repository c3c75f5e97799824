#pragma once

#include <QString>

namespace morvane::bench {

// Writes `count` articles of about `words` words each into `folder`: a title line, a blank line,
// then paragraphs of plain English-like sentences. The same arguments give the same files. With a
// `markdownFolder`, the same articles are also written there as Markdown pages with a title.
void writeCorpus(const QString& folder, int count, int words, const QString& markdownFolder = {});

// The file name of article `index` of a corpus ("article 0007 about sleep.txt").
QString corpusArticleName(int index);

} // namespace morvane::bench
