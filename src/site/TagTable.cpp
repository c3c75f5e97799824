#include "site/TagTable.h"

#include "platform/StringOps.h"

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

QString fillPageTags(const QString& siteFilledText, const SiteSettings& settings, const PageValues& page,
                     PageKind kind)
{
    QString text = applyRows(siteFilledText, {
                                                 {u"#ARTICLESUMMARY_1#"_s, &page.summaries[0]},
                                                 {u"#ARTICLESUMMARY_2#"_s, &page.summaries[1]},
                                                 {u"#ARTICLESUMMARY_3#"_s, &page.summaries[2]},
                                                 {u"#ARTICLESUMMARY_4#"_s, &page.summaries[3]},
                                                 {u"#ARTICLE_TITLE#"_s, &page.articleTitle},
                                                 {u"#ARTICLE_CONTENT#"_s, &page.articleContent},
                                                 {u"#ARTICLETITLE_1#"_s, &page.titles[0]},
                                                 {u"#ARTICLETITLE_2#"_s, &page.titles[1]},
                                                 {u"#ARTICLETITLE_3#"_s, &page.titles[2]},
                                                 {u"#ARTICLETITLE_4#"_s, &page.titles[3]},
                                                 {u"#ARTICLELINK_1#"_s, &page.links[0]},
                                                 {u"#ARTICLELINK_2#"_s, &page.links[1]},
                                                 {u"#ARTICLELINK_3#"_s, &page.links[2]},
                                                 {u"#ARTICLELINK_4#"_s, &page.links[3]},
                                                 {u"#READMORE#"_s, &settings.readMore},
                                                 {u"#ARTICLES_HEADLINE#"_s, &settings.relatedArticles},
                                                 {u"#ARTICLE_DESCRIPTION#"_s, &page.articleDescription},
                                                 {u"#CANONICAL#"_s, &page.canonical},
                                                 {u"#PAGE_URL#"_s, &page.pageUrl},
                                                 {u"#SHARE_TAGS#"_s, &page.shareTags},
                                             });
    if (kind == PageKind::Index)
        text = replaceAll(text, u"#OC#"_s, QString(), Qt::CaseSensitive);
    return text;
}

QString fillTemplate(const QString& templateText, const SiteSettings& settings, const PageValues& page,
                     PageKind kind)
{
    return fillPageTags(fillSiteTags(templateText, settings), settings, page, kind);
}

} // namespace morvane
