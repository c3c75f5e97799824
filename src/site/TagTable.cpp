#include "site/TagTable.h"

#include "platform/StringOps.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace morvane {

namespace {

QString applyRows(QString text, const std::vector<std::pair<QString, const QString*>>& rows)
{
    for (const auto& [tag, value] : rows)
        text = replaceAll(text, tag, *value, Qt::CaseSensitive);
    return text;
}

} // namespace

QString fillSiteTags(const QString& templateText, const SiteSettings& settings)
{
    return applyRows(templateText, {
                                       {u"#SITENAME#"_s, &settings.siteName},
                                       {u"#SITEHEADLINE#"_s, &settings.siteHeadline},
                                       {u"#SITEDESCRIPTION#"_s, &settings.siteDescription},
                                       {u"#ADTITLE#"_s, &settings.adTitle},
                                       {u"#ADDESCRIPTION#"_s, &settings.adDescription},
                                       {u"#ADCTA#"_s, &settings.buttonText},
                                       {u"#ADCTA_URL#"_s, &settings.buttonUrl},
                                       {u"#ADTUBEID#"_s, &settings.videoId},
                                       {u"#FOOTERTEXT#"_s, &settings.footer},
                                   });
}

namespace {

constexpr std::size_t kPageRows = 20;

// The tags of the page rows of the tag table, in their order.
const std::array<QString, kPageRows>& pageTags()
{
    static const std::array<QString, kPageRows> tags = {
        u"#ARTICLESUMMARY_1#"_s,  u"#ARTICLESUMMARY_2#"_s,    u"#ARTICLESUMMARY_3#"_s,
        u"#ARTICLESUMMARY_4#"_s,  u"#ARTICLE_TITLE#"_s,       u"#ARTICLE_CONTENT#"_s,
        u"#ARTICLETITLE_1#"_s,    u"#ARTICLETITLE_2#"_s,      u"#ARTICLETITLE_3#"_s,
        u"#ARTICLETITLE_4#"_s,    u"#ARTICLELINK_1#"_s,       u"#ARTICLELINK_2#"_s,
        u"#ARTICLELINK_3#"_s,     u"#ARTICLELINK_4#"_s,       u"#READMORE#"_s,
        u"#ARTICLES_HEADLINE#"_s, u"#ARTICLE_DESCRIPTION#"_s, u"#CANONICAL#"_s,
        u"#PAGE_URL#"_s,          u"#SHARE_TAGS#"_s,
    };
    return tags;
}

// The values of the page rows, in the order of their tags.
std::array<const QString*, kPageRows> pageValues(const SiteSettings& settings, const PageValues& page)
{
    return {
        &page.summaries[0],       &page.summaries[1],   &page.summaries[2], &page.summaries[3],
        &page.articleTitle,       &page.articleContent, &page.titles[0],    &page.titles[1],
        &page.titles[2],          &page.titles[3],      &page.links[0],     &page.links[1],
        &page.links[2],           &page.links[3],       &settings.readMore, &settings.relatedArticles,
        &page.articleDescription, &page.canonical,      &page.pageUrl,      &page.shareTags,
    };
}

const QString kOpenComment = u"#OC#"_s;

// Where a template is cut, each row's value stands in as one character of the private use area.
constexpr char16_t kFirstMarker = 0xE000;

bool isMarker(QChar c)
{
    return c.unicode() >= kFirstMarker && c.unicode() < kFirstMarker + kPageRows;
}

// True when no tag can ever be found across or inside the value: it holds no "#" and a character
// no tag name has, and it cannot make a surrogate pair with what stands beside it.
bool standsApart(QStringView value)
{
    if (value.front().isLowSurrogate() || value.back().isHighSurrogate() || value.contains(u'#'))
        return false;
    return std::any_of(value.begin(), value.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return !((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_');
    });
}

} // namespace

QString fillPageTags(const QString& siteFilledText, const SiteSettings& settings, const PageValues& page,
                     PageKind kind)
{
    QString text = siteFilledText;
    const auto values = pageValues(settings, page);
    for (std::size_t n = 0; n < kPageRows; ++n)
        text = replaceAll(text, pageTags()[n], *values[n], Qt::CaseSensitive);
    if (kind == PageKind::Index)
        text = replaceAll(text, kOpenComment, QString(), Qt::CaseSensitive);
    return text;
}

PageTemplate::PageTemplate(QString siteFilledText, PageKind kind)
    : m_text(std::move(siteFilledText)), m_kind(kind)
{
}

// Filling a template with values that stand apart from every tag replaces the same places as
// filling it with markers: the template is cut once at the markers, for each set of rows whose
// values are empty (an empty value joins the text around it, which may make a tag).
std::shared_ptr<const PageTemplate::Cut> PageTemplate::cut(std::uint32_t emptyRows) const
{
    std::lock_guard lock(m_mutex);
    auto& cut = m_cuts[emptyRows];
    if (cut)
        return cut;
    auto made = std::make_shared<Cut>();
    made->usable = std::none_of(m_text.begin(), m_text.end(), isMarker);
    if (made->usable) {
        QString text = m_text;
        for (std::size_t row = 0; row < kPageRows; ++row) {
            const QString marker =
                (emptyRows >> row & 1U) ? QString() : QString(QChar(char16_t(kFirstMarker + row)));
            text = replaceAll(text, pageTags()[row], marker, Qt::CaseSensitive);
        }
        if (m_kind == PageKind::Index)
            text = replaceAll(text, kOpenComment, QString(), Qt::CaseSensitive);
        qsizetype start = 0;
        for (qsizetype at = 0; at <= text.size(); ++at) {
            if (at < text.size() && !isMarker(text.at(at)))
                continue;
            made->pieces.push_back(QStringView(text).sliced(start, at - start).toUtf8());
            if (at < text.size())
                made->rows.push_back(int(text.at(at).unicode() - kFirstMarker));
            start = at + 1;
        }
    }
    cut = made;
    return cut;
}

QByteArray PageTemplate::fill(const SiteSettings& settings, const PageValues& page) const
{
    const auto values = pageValues(settings, page);
    std::uint32_t emptyRows = 0;
    bool apart = true;
    for (std::size_t n = 0; n < kPageRows; ++n) {
        const QString& value = *values[n];
        if (value.isEmpty())
            emptyRows |= 1U << n;
        else
            apart = apart && standsApart(value);
    }
    const std::shared_ptr<const Cut> cut = apart ? this->cut(emptyRows) : nullptr;
    if (!cut || !cut->usable)
        return fillPageTags(m_text, settings, page, m_kind).toUtf8();
    std::array<QByteArray, kPageRows> utf8;
    qsizetype size = 0;
    for (const QByteArray& piece : cut->pieces)
        size += piece.size();
    for (const int row : cut->rows) {
        QByteArray& value = utf8[std::size_t(row)];
        if (value.isNull())
            value = values[std::size_t(row)]->toUtf8();
        size += value.size();
    }
    QByteArray html;
    html.reserve(size);
    for (std::size_t n = 0; n < cut->pieces.size(); ++n) {
        html.append(cut->pieces[n]);
        if (n < cut->rows.size())
            html.append(utf8[std::size_t(cut->rows[n])]);
    }
    return html;
}

QString fillTemplate(const QString& templateText, const SiteSettings& settings, const PageValues& page,
                     PageKind kind)
{
    return fillPageTags(fillSiteTags(templateText, settings), settings, page, kind);
}

} // namespace morvane
