#include "preview.h"

#include <algorithm>
#include <functional>

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QStringBuilder>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include "addonbundle.h"
#include "recordmembers.h"
#include "regularfile.h"
#include "reports.h"
#include "resourcepath.h"

namespace rezurodizuvezuzozar {

namespace {

using Record = VynOnlineFileInfoStruct;

// A flag shown as a command or menu the host offers or not, in the words of its menus.
struct CommandFlag
{
    const OnlineFileFormat::RecordMember *member;
    const char *words;
};

const QVector<CommandFlag> &commandFlags()
{
    using OnlineFileFormat::RecordMembers::find;
    static const QVector<CommandFlag> flags = {
        {find(QLatin1String("allowShare")), "Share"},
        {find(QLatin1String("allowCopy")), "Copy"},
        {find(QLatin1String("allowCut")), "Cut"},
        {find(QLatin1String("allowCooperateEdit")), "Edit together"},
        {find(QLatin1String("showHistoryVersionMenu")), "Version history menu"},
        {find(QLatin1String("showDuplicateMenu")), "Duplicate menu"},
        {find(QLatin1String("showTransferMenu")), "Transfer menu"},
        {find(QLatin1String("showSendShareFolderMenu")), "Send to shared folder menu"},
    };
    return flags;
}

// Far above any icon; a larger file or resource is named, not embedded.
constexpr qint64 kMaxEmbeddedIcon = 2 * 1024 * 1024;

const char kStyle[] = R"css(
:root { color-scheme: light dark; --bg: #ffffff; --fg: #1d1d1f; --muted: #5c5f66; --card: #f6f7f9;
  --line: #d3d6dc; --on: #146c2e; --off: #a8261d; --warning: #8a5300; --note: #1f5fae; --mark: #7a4d00; }
@media (prefers-color-scheme: dark) {
  :root { --bg: #1c1d20; --fg: #e9e9ec; --muted: #a4a8b0; --card: #26282c; --line: #454850;
    --on: #83d59b; --off: #ff9b8f; --warning: #f2c46f; --note: #93bbf7; --mark: #f2c46f; }
}
* { box-sizing: border-box; }
body { margin: 1.5rem; background: var(--bg); color: var(--fg); font: 14px/1.45 system-ui, sans-serif; }
h1 { font-size: 1.35rem; margin: 0 0 .25rem; }
h2 { font-size: 1.05rem; margin: 0; }
h3 { font-size: .8rem; margin: .7rem 0 .2rem; text-transform: uppercase; letter-spacing: .04em; color: var(--muted); }
code { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: .92em; overflow-wrap: anywhere; }
.facts { color: var(--muted); margin: 0 0 1rem; }
.cards { display: grid; grid-template-columns: repeat(auto-fill, minmax(21rem, 1fr)); gap: 1rem; }
.card { background: var(--card); border: 1px solid var(--line); border-radius: 8px; padding: .8rem 1rem; break-inside: avoid; }
.card > header { display: flex; justify-content: space-between; align-items: baseline; gap: .5rem; flex-wrap: wrap; }
.filename { font-weight: 600; }
.icons { display: flex; flex-wrap: wrap; gap: .5rem; align-items: flex-start; margin-top: .6rem; }
figure { margin: 0; width: 4.6rem; display: flex; flex-direction: column; align-items: center; gap: .2rem; }
figure[data-state="missing"] { width: 7.5rem; }
.frame { min-width: 3rem; min-height: 3rem; max-width: 100%; display: flex; align-items: center; justify-content: center;
  padding: .3rem; border: 1px solid var(--line); border-radius: 4px; background: var(--bg); }
.frame .image { max-width: 100%; }
figcaption { font-size: .68rem; line-height: 1.2; color: var(--muted); text-align: center; overflow-wrap: anywhere; }
.placeholder { width: 100%; min-height: 3rem; padding: .2rem .25rem; border: 1px dashed var(--off);
  border-radius: 4px; color: var(--off); font-size: .62rem; line-height: 1.2; overflow-wrap: anywhere; }
dl { display: grid; grid-template-columns: max-content 1fr; gap: .1rem .75rem; margin: 0; }
dt { color: var(--muted); }
dd { margin: 0; overflow-wrap: anywhere; }
ul.flags { list-style: none; padding: 0; margin: 0; display: flex; flex-wrap: wrap; gap: .25rem .9rem; }
.on { color: var(--on); }
.off { color: var(--off); }
.set { color: var(--mark); font-weight: 700; }
table { border-collapse: collapse; font-size: .9em; }
th, td { border: 1px solid var(--line); padding: .1rem .45rem; text-align: left; }
ul.diagnostics { padding-left: 1.1rem; margin: .2rem 0 0; }
.error { color: var(--off); }
.warning { color: var(--warning); }
.note { color: var(--note); }
.unseen, .file-diagnostics { margin: 0 0 1rem; padding: .6rem 1rem; border: 1px solid var(--line); border-radius: 8px; }
.hidden-text { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); }
@media print {
  :root { color-scheme: light; --bg: #fff; --fg: #000; --card: #fff; }
  body { margin: 0; }
}
)css";

// For text and attribute values alike: every character that could end either is escaped, the
// quotes of both kinds included.
QString escaped(const QString &text)
{
    const auto special = [](QChar c) {
        return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') || c == QLatin1Char('"')
            || c == QLatin1Char('\'');
    };
    // Most values hold none: they are shared, not copied.
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    // Qt's escaping leaves the apostrophe as it is.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString code(const QString &text)
{
    return QLatin1String("<code>") + escaped(text) + QLatin1String("</code>");
}

QString tagOf(const QString &tag)
{
    return code(QLatin1Char('<') + tag + QLatin1Char('>'));
}

// The media type of an image by its first bytes, for the formats a browser shows; empty for
// any other content, which is then not embedded.
QString imageType(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    if (data.startsWith("\xff\xd8\xff"))
        return QStringLiteral("image/jpeg");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    if (data.startsWith("BM"))
        return QStringLiteral("image/bmp");
    if (data.startsWith(QByteArray("\0\0\1\0", 4)))
        return QStringLiteral("image/x-icon");
    if (data.left(4096).contains("<svg"))
        return QStringLiteral("image/svg+xml");
    return QString();
}

// One icon the entry names: the page's image of it, or the reason it is missing.
struct IconSlot
{
    QString attribute;
    QString value;
    int image = -1;  // the number of its rule in the page's style
    QString missing;
};

QString slotHtml(const QString &tag, const IconSlot &slot)
{
    const bool shown = slot.image >= 0;
    const QString attribute = slot.attribute;
    QString picture;
    if (shown) {
        // The image is its class's content, so that the page holds it once however many entries
        // show it, and the element is the image as an <img> would be, at the image's own size.
        picture = QLatin1String("<span class=\"frame\"><span class=\"image img-") % QString::number(slot.image)
            % QLatin1String("\" role=\"img\" aria-label=\"") % attribute % QLatin1String(" of ") % escaped(tag)
            % QLatin1String(": ") % escaped(slot.value) % QLatin1String("\"></span></span>");
    } else {
        picture = QLatin1String("<span class=\"placeholder\" role=\"img\" aria-label=\"") % attribute
            % QLatin1String(" of ") % escaped(tag) % QLatin1String(" missing: ") % escaped(slot.missing)
            % QLatin1String("\">") % escaped(slot.missing) % QLatin1String("</span>");
    }
    // The caption names the file; the whole value is the figure's title and the image's name.
    const QString fileName = slot.value.mid(std::max(slot.value.lastIndexOf(QLatin1Char('/')),
                                                     slot.value.lastIndexOf(QLatin1Char('\\'))) + 1);
    return QLatin1String("<figure class=\"icon\" data-attribute=\"") % attribute % QLatin1String("\" data-state=\"")
        % QLatin1String(shown ? "shown" : "missing") % QLatin1String("\" title=\"") % attribute % QLatin1String("=&quot;")
        % escaped(slot.value) % QLatin1String("&quot;\">") % picture % QLatin1String("<figcaption>") % attribute
        % QLatin1String("<br>") % code(fileName) % QLatin1String("</figcaption></figure>");
}

class Page
{
public:
    explicit Page(const PreviewSource &source)
        : m_source(source),
          m_heldBundle(source.bundle ? source.bundle : std::make_shared<const AddonBundle>(source.resPath)),
          m_bundle(*m_heldBundle)
    {
        // Grouped once: a card looks up its own, however many entries there are.
        for (int i = 0; i < source.result.diagnostics.size(); ++i)
            m_diagnosticsOf[source.result.diagnostics.at(i).entry].append(i);
    }

    QString html() const;

private:
    QString header() const;
    QString fileDiagnostics() const;
    QString unseen() const;
    QString card(const QString &tag, const Record &record) const;
    QVector<IconSlot> icons(const QString &tag, const Record &record) const;
    IconSlot fileIcon(const QString &tag, const Record &record) const;
    IconSlot resourceIcon(const char *attribute, const QString &value) const;
    QString opening(const QString &tag, const Record &record) const;
    QString flags(const QString &tag, const Record &record) const;
    QString pairs(const QString &tag, const Record &record) const;
    QString diagnostics(const QString &entry) const;
    bool isSet(const QString &tag, const char *attribute) const
    {
        return m_source.result.setByAuthor.value(tag).contains(QLatin1String(attribute));
    }
    QString mark(const QString &tag, const char *attribute) const
    {
        return isSet(tag, attribute) ? QStringLiteral(" <span class=\"set\" aria-hidden=\"true\">*</span>"
                                                      "<span class=\"hidden-text\">(set in the file)</span>")
                                     : QString();
    }

    // An icon file or resource that many entries name is read, encoded and held in the page once.
    struct Embedded
    {
        bool read = false;
        bool empty = true;
        int image = -1;  // in m_images, when it is an image a page can show
    };
    const Embedded &embedded(const QString &key, const std::function<bool(QByteArray *)> &read) const;
    static void showIn(IconSlot *slot, const Embedded &icon);
    QString imageRules() const;

    const PreviewSource &m_source;
    QHash<QString, QVector<int>> m_diagnosticsOf;  // by entry tag, empty for the file
    mutable QHash<QString, Embedded> m_embedded;    // by "file:" or "resource:" and the name
    mutable QStringList m_images;                   // their data: URLs, each once
    std::shared_ptr<const AddonBundle> m_heldBundle;
    const AddonBundle &m_bundle;
};

QString Page::html() const
{
    // The body first: the images its cards show make the style's last rules.
    QString body = header() + fileDiagnostics() + unseen();
    body += QLatin1String("<main class=\"cards\">\n");
    const OnlineFileTable &table = m_source.result.table;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry)
        body += card(entry.key(), entry.value());
    body += QLatin1String("</main>\n</body>\n</html>\n");
    return QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
        "style-src 'unsafe-inline'\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"generator\" content=\"onlinefileconfig %1\">\n<title>Online file types of %2</title>\n"
        "<style>%3%4</style>\n</head>\n<body>\n")
               .arg(escaped(m_source.toolVersion), escaped(m_source.folder), QLatin1String(kStyle), imageRules())
        + body;
}

// One rule per image, which CSP's img-src governs as it would an <img>; as a CSS image too, an
// SVG is only a picture: no script in it runs, nothing it links loads. A data: URL of these
// media types and base64 holds no character that could end the CSS string.
QString Page::imageRules() const
{
    QString rules;
    for (int i = 0; i < m_images.size(); ++i)
        rules += QLatin1String(".img-") % QString::number(i) % QLatin1String(" { content: url(\"") % m_images.at(i)
            % QLatin1String("\"); }\n");
    return rules;
}

QString Page::header() const
{
    int counts[3] = {0, 0, 0};
    for (const Diagnostic &diagnostic : m_source.result.diagnostics)
        ++counts[diagnostic.severity];
    const auto counted = [](int count, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    const QStringList facts = {
        code(m_source.file), counted(m_source.result.table.size(), "entry", "entries"),
        counted(counts[Diagnostic::Error], "error", "errors") + QLatin1String(", ")
            + counted(counts[Diagnostic::Warning], "warning", "warnings") + QLatin1String(", ")
            + counted(counts[Diagnostic::Note], "note", "notes"),
        QStringLiteral("icons as the Windows host finds them"),
        QStringLiteral("<span class=\"set\">*</span> set in the file, other values are defaults"),
        QLatin1String("onlinefileconfig ") + escaped(m_source.toolVersion)};
    return QStringLiteral("<header>\n<h1>Online file types of %1</h1>\n<p class=\"facts\">%2</p>\n</header>\n")
        .arg(code(m_source.folder), facts.join(QStringLiteral(" · ")));
}

QString Page::fileDiagnostics() const
{
    const QString list = diagnostics(QString());
    if (list.isEmpty())
        return QString();
    return QLatin1String("<section class=\"file-diagnostics\" aria-label=\"About the whole file\">\n"
                         "<h2>About the whole file</h2>\n")
        + list + QLatin1String("</section>\n");
}

QString Page::unseen() const
{
    if (m_source.result.unseen.isEmpty())
        return QString();
    QString section = QStringLiteral("<section class=\"unseen\" aria-label=\"Elements the host never reads as entries\">\n"
                                     "<h2>Elements the host never reads as entries</h2>\n<ul>\n");
    for (const UnseenEntry &entry : m_source.result.unseen) {
        section += QStringLiteral("<li data-tag=\"%1\">%2 at line %3: %4</li>\n")
                       .arg(escaped(entry.tag), tagOf(entry.tag))
                       .arg(m_source.result.lines.lineOf(entry.offset))
                       .arg(escaped(entry.reason));
    }
    return section + QLatin1String("</ul>\n</section>\n");
}

QString Page::card(const QString &tag, const Record &record) const
{
    const QString shownName = QLatin1String("Example")
        + (record.showFileSuffix && !record.suffix.isEmpty() ? QLatin1Char('.') + record.suffix : QString());
    QString html = QStringLiteral("<article class=\"card\" data-tag=\"%1\" aria-label=\"entry %1\">\n<header><h2>%2</h2>"
                                  "<span>%3%4</span></header>\n")
                       .arg(escaped(tag), tagOf(tag),
                            record.appType.isEmpty() ? QStringLiteral("no appType") : code(record.appType),
                            mark(tag, "appType"));
    html += QStringLiteral("<p>Shown as <span class=\"filename\">%1</span>%2 · suffix %3%4</p>\n")
                .arg(escaped(shownName),
                     record.showFileSuffix ? QString() : QStringLiteral(" (suffix hidden)") + mark(tag, "showFileSuffix"),
                     record.suffix.isEmpty() ? QStringLiteral("none") : code(record.suffix), mark(tag, "suffix"));
    const QVector<IconSlot> iconSlots = icons(tag, record);
    if (!iconSlots.isEmpty()) {
        html += QLatin1String("<div class=\"icons\">");
        for (const IconSlot &slot : iconSlots)
            html += slotHtml(tag, slot);
        html += QLatin1String("</div>\n");
    }
    html += opening(tag, record) + flags(tag, record) + pairs(tag, record);
    const QString list = diagnostics(tag);
    if (!list.isEmpty())
        html += QLatin1String("<h3>check</h3>\n") + list;
    return html + QLatin1String("</article>\n");
}

QVector<IconSlot> Page::icons(const QString &tag, const Record &record) const
{
    QVector<IconSlot> iconSlots;
    if (isSet(tag, "icoPath"))
        iconSlots.append(fileIcon(tag, record));
    for (const OnlineFileFormat::RecordMember &member : OnlineFileFormat::RecordMembers::kAll) {
        const bool resourcePath = member.isRead() && member.kind == OnlineFileFormat::AttributeKind::ResourcePath;
        if (resourcePath && !(record.*member.text).isEmpty())
            iconSlots.append(resourceIcon(member.name, record.*member.text));
    }
    return iconSlots;
}

IconSlot Page::fileIcon(const QString &tag, const Record &record) const
{
    IconSlot slot;
    slot.attribute = QStringLiteral("icoPath");
    slot.value = m_source.result.iconNames.value(tag);
    const QString found = m_source.result.iconFiles.value(tag);
    const bool unknownInstallation =
        m_source.result.iconPlaces.value(tag, IconVerdict::Nowhere) == IconVerdict::NotInResInstallationUnknown;
    if (found.isEmpty()) {
        slot.missing = !record.icoPath.isEmpty() ? QStringLiteral("names a folder: the host draws no icon")
            : unknownInstallation ? QStringLiteral("not in res; the host looks in its install folder, unknown here "
                                                   "(name it with --install-root)")
                                  : QStringLiteral("not found: the host gets an empty icoPath");
    } else {
        const QString problem = m_source.result.iconProblems.value(found);
        if (!problem.isEmpty()) {
            slot.missing = QStringLiteral("found, but the host cannot decode it: ") + problem;
            return slot;
        }
        // One file however the entries spell it.
        const QString canonical = QFileInfo(found).canonicalFilePath();
        const QString key = QLatin1String("file:") + (canonical.isEmpty() ? found : canonical);
        const Embedded &icon = embedded(key, [&found](QByteArray *data) {
            return readRegularFile(found, kMaxEmbeddedIcon, data);
        });
        if (!icon.read)
            slot.missing = QStringLiteral("found, but not a regular file of at most 2 MB: not shown");
        else
            showIn(&slot, icon);
    }
    return slot;
}

const Page::Embedded &Page::embedded(const QString &key, const std::function<bool(QByteArray *)> &read) const
{
    auto known = m_embedded.find(key);
    if (known == m_embedded.end()) {
        Embedded icon;
        QByteArray data;
        icon.read = read(&data);
        icon.empty = data.isEmpty();
        const QString type = imageType(data);
        if (icon.read && !type.isEmpty()) {
            icon.image = m_images.size();
            m_images.append(QLatin1String("data:") % type % QLatin1String(";base64,")
                            % QLatin1String(data.toBase64()));
        }
        known = m_embedded.insert(key, icon);
    }
    return known.value();
}

IconSlot Page::resourceIcon(const char *attribute, const QString &value) const
{
    IconSlot slot;
    slot.attribute = QLatin1String(attribute);
    slot.value = value;
    const QString resource = hostResourcePath(value);
    if (resource.isEmpty()) {
        slot.missing = QStringLiteral("no resource path: those start with \":/\"");
    } else if (m_bundle.refusal() == AddonBundle::Refusal::Zstd) {
        slot.missing = QStringLiteral("this add-on's icon.rcc is compressed with zstd, which the host does not read");
    } else if (!m_bundle.onlyInLanguages(resource).isEmpty()) {
        slot.missing = QStringLiteral("in this add-on's icon.rcc only for lang=\"%1\": a host in another language "
                                      "draws none of it")
                           .arg(m_bundle.onlyInLanguages(resource).join(QStringLiteral("\", \"")));
    } else if (!m_bundle.decodingProblem(resource).isEmpty()) {
        slot.missing = QStringLiteral("in this add-on's icon.rcc, but the host cannot decode it: ")
            + m_bundle.decodingProblem(resource);
    } else if (m_bundle.expandedSize(resource) > kMaxEmbeddedIcon) {
        slot.missing = QStringLiteral("in this add-on's icon.rcc, but over 2 MB once expanded: not shown");
    } else {
        const Embedded &icon = embedded(QLatin1String("resource:") + resource, [this, &resource](QByteArray *data) {
            *data = m_bundle.read(resource);
            return !data->isEmpty();
        });
        if (icon.empty)
            slot.missing = QStringLiteral("not in this add-on's icon.rcc; the host may provide it");
        else
            showIn(&slot, icon);
    }
    return slot;
}

void Page::showIn(IconSlot *slot, const Embedded &icon)
{
    slot->image = icon.image;
    if (icon.image < 0)
        slot->missing = QStringLiteral("found, but its bytes are no image a page can show");
}

QString Page::opening(const QString &tag, const Record &record) const
{
    const auto row = [](const QString &term, const QString &value, const QString &marked) {
        return QStringLiteral("<dt>%1</dt><dd>%2%3</dd>").arg(term, value, marked);
    };
    QString list = QLatin1String("<h3>Opening</h3>\n<dl>");
    list += row(QStringLiteral("opens"),
                record.isSupportOpen ? QStringLiteral("<span class=\"on\">yes</span>")
                                     : QStringLiteral("<span class=\"off\">no</span>, the host does not open it"),
                mark(tag, "isSupportOpen"));
    if (!record.openWidgetType.isEmpty())
        list += row(QStringLiteral("in"), code(record.openWidgetType), mark(tag, "openWidgetType"));
    if (!record.url.isEmpty()) {
        list += row(QStringLiteral("url"), code(record.url), mark(tag, "url"));
        list += row(QStringLiteral("url is"),
                    record.isFullUrl ? QStringLiteral("the whole address") : QStringLiteral("a base the host completes"),
                    mark(tag, "isFullUrl"));
    }
    if (!record.openCmd.isEmpty())
        list += row(QStringLiteral("command"), code(record.openCmd), mark(tag, "openCmd"));
    list += row(QStringLiteral("online file"), record.isOnlineFile ? QStringLiteral("yes") : QStringLiteral("no"),
                mark(tag, "isOnlineFile"));
    list += row(QStringLiteral("configurable"), record.isSupportConfig ? QStringLiteral("yes") : QStringLiteral("no"),
                mark(tag, "isSupportConfig"));
    return list + QLatin1String("</dl>\n");
}

QString Page::flags(const QString &tag, const Record &record) const
{
    QString list = QLatin1String("<h3>Commands and menus</h3>\n<ul class=\"flags\">");
    for (const CommandFlag &offer : commandFlags()) {
        const bool on = record.*offer.member->flag;
        const QLatin1String attribute = offer.member->latin1Name();
        // Built in one go: a page holds a list of these per entry.
        list += QLatin1String("<li class=\"") % QLatin1String(on ? "on" : "off") % QLatin1String("\" data-attribute=\"")
            % attribute % QLatin1String("\" title=\"") % attribute % QLatin1String("\"><span aria-hidden=\"true\">")
            % QLatin1String(on ? "&#10003;" : "&#10007;") % QLatin1String("</span> ") % QLatin1String(offer.words)
            % QLatin1String("<span class=\"hidden-text\">: ") % QLatin1String(on ? "offered" : "not offered")
            % QLatin1String("</span>") % mark(tag, offer.member->name) % QLatin1String("</li>");
    }
    return list + QLatin1String("</ul>\n");
}

QString Page::pairs(const QString &tag, const Record &record) const
{
    if (record.extraParam.isEmpty())
        return QString();
    QString table = QStringLiteral("<h3>extraParam%1</h3>\n<table><thead><tr><th scope=\"col\">key</th>"
                                   "<th scope=\"col\">value</th></tr></thead><tbody>")
                        .arg(mark(tag, "extraParam"));
    for (auto pair = record.extraParam.cbegin(); pair != record.extraParam.cend(); ++pair)
        table += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(code(pair.key()), code(pair.value()));
    return table + QLatin1String("</tbody></table>\n");
}

QString Page::diagnostics(const QString &entry) const
{
    QString list;
    for (int index : m_diagnosticsOf.value(entry)) {
        const Diagnostic &diagnostic = m_source.result.diagnostics.at(index);
        const QString severity = QLatin1String(severityName(diagnostic.severity));
        const LineIndex &lines = m_source.result.lines;
        QString related;
        for (const RelatedPlace &place : diagnostic.related) {
            const TextPosition at = lines.position(place.offset);
            related += QStringLiteral("<li class=\"note\">line %1, column %2: note: %3</li>\n")
                           .arg(at.line)
                           .arg(at.column)
                           .arg(escaped(place.message));
        }
        if (!related.isEmpty())
            related = QLatin1String("\n<ul>\n") + related + QLatin1String("</ul>");
        const TextPosition at = lines.position(diagnostic.offset);
        list += QStringLiteral("<li class=\"%1\">line %2, column %3: %1: %4 %5%6</li>\n")
                    .arg(severity)
                    .arg(at.line)
                    .arg(at.column)
                    .arg(escaped(diagnostic.message), code(QLatin1Char('[') + diagnostic.rule + QLatin1Char(']')),
                         related);
    }
    return list.isEmpty() ? list : QLatin1String("<ul class=\"diagnostics\">\n") + list + QLatin1String("</ul>\n");
}

} // namespace

QByteArray previewPage(const PreviewSource &source)
{
    return Page(source).html().toUtf8();
}

} // namespace rezurodizuvezuzozar
