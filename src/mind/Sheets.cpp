#include "mind/Sheets.h"

#include "platform/core/Log.h"

#include <QImageReader>
#include <QMap>

#include <memory>

// The art is linked in from a library of its own; nothing reaches it until it is registered.
bool kinbloomRegisterArt();

namespace kb {

namespace {

// Body roles in their order, with the candidates tried for each.
struct BodyRole {
    Anim Sheets::*field;
    QStringList candidates;
};

const std::vector<BodyRole>& bodyRoles()
{
    static const std::vector<BodyRole> table {
        {&Sheets::walk, {"Walk"}},
        {&Sheets::idle, {"Idle"}},
        {&Sheets::sleep, {"Sleep", "Idle"}},
        {&Sheets::hop, {"Hop", "Idle"}},
        {&Sheets::charge, {"Charge", "Idle"}},
        {&Sheets::shock, {"Shock", "Shoot", "Attack"}},
        {&Sheets::pose, {"Pose", "Idle"}},
        {&Sheets::hurt, {"Hurt", "Idle"}},
        {&Sheets::crash, {"HitGround", "Hurt", "Idle"}},
        {&Sheets::eat, {"Eat", "Pose", "Idle"}},
        {&Sheets::faint, {"Faint", "Sleep", "Idle"}},
        {&Sheets::wake, {"Wake", "Idle"}},
        {&Sheets::nod, {"Nod", "Pose", "Idle"}},
        {&Sheets::leap, {"LeapForth", "Hop", "Idle"}},
        {&Sheets::tumble, {"Tumble", "Rotate", "Idle"}},
        {&Sheets::twirl, {"Rotate", "Idle"}},
        {&Sheets::pain, {"Pain", "Hurt", "Idle"}},
        {&Sheets::stretch, {"DeepBreath", "Pose", "Idle"}},
        {&Sheets::dance, {"Double", "Idle"}},
    };
    return table;
}

// Rows of a strip image for a frame height; a height of 0 makes the whole image one row.
int rowCount(QSize image, int fh)
{
    return std::max(fh > 0 ? image.height() / fh : image.height(), 1);
}

// Images kept only while something else holds a copy (a strip of a set, a layer showing it, a
// loader cutting rows): asking again for one still held answers the same pixels, and the same
// cache key, without decoding it again, so every set and companion of a look shares one copy of
// each strip, and nothing is kept that nothing uses.
class HeldImages {
public:
    std::optional<QImage> find(const QString& key)
    {
        letGo();
        auto it = m_images.constFind(key);
        return it == m_images.constEnd() ? std::nullopt : std::optional<QImage>(it.value());
    }

    void keep(const QString& key, const QImage& image)
    {
        letGo();
        if (!image.isNull())
            m_images.insert(key, image);
    }

private:
    // A detached image is held by this table alone.
    void letGo() { m_images.removeIf([](const auto& entry) { return entry.value().isDetached(); }); }

    QHash<QString, QImage> m_images;
};

HeldImages& held()
{
    static HeldImages images;
    return images;
}

QString pathOf(const QString& folder, const QString& name)
{
    return Sheets::resourcePath(folder, name, QStringLiteral("png"));
}

// The pixel size of a named image, read from its header without decoding it.
QSize sizeOf(const QString& folder, const QString& name)
{
    QImageReader reader(pathOf(folder, name));
    return reader.canRead() ? reader.size() : QSize();
}

// One direction row of a named strip image, `width` pixels wide (a crop that comes out empty, as
// for a frame height of 0, is the whole image). Only the row stays: the whole image is let go
// once cut, unless someone holds it (to cut more rows from one decoding).
QImage cropRow(const QString& folder, const QString& name, int row, int fh, int width)
{
    const QString key = pathOf(folder, name) + QStringLiteral("#%1,%2,%3").arg(row).arg(fh).arg(width);
    if (auto crop = held().find(key))
        return *crop;
    const QImage image = Sheets::namedImage(folder, name);
    QImage crop = image.copy(0, row * fh, width, std::min(image.height(), fh));
    if (crop.isNull() || crop.width() == 0 || crop.height() == 0)
        crop = image;
    held().keep(key, crop);
    return crop;
}

// One still frame of the idle strip from a direction row (the gaze frames).
Anim stillIdleFrame(const QString& folder, const QString& name, QSize size, const AnimData::Info& info, int row,
    int minRows)
{
    int fh = info.height;
    int rows = rowCount(size, fh);
    int r = rows >= minRows ? row : 0;
    int frameWidth = info.durations.empty() ? size.width() : size.width() / int(info.durations.size());
    int first = info.durations.empty() ? 10 : info.durations.front();
    return Anim(cropRow(folder, name, r, fh, frameWidth), {first});
}

// The index without the entries whose strips its images cannot give, each named once in the log.
// A copy is left to its source: it uses the source's image, frame height and ticks.
AnimData fitEntries(AnimData data, const QString& sheet, const QString& folder)
{
    for (const QString& name : QStringList(data.order)) {
        const AnimData::Info* info = data.find(name);
        if (!info || info->copyOf)
            continue;
        const QSize size = sizeOf(folder, sheet + u'-' + name.toLower());
        if (size.isEmpty())
            continue;
        if (const auto problem = info->problem(size)) {
            log(QStringLiteral("the look %1 skips its animation %2: %3").arg(sheet, name, *problem));
            data.anims.remove(name);
            data.order.removeAll(name);
        }
    }
    return data;
}

} // namespace

void Sheets::registerResources()
{
    static const bool registered = [] {
        bool ok = kinbloomRegisterArt();
        if (!ok)
            log(QStringLiteral("the compiled-in creature art cannot be read"));
        return ok;
    }();
    (void)registered;
}

QString Sheets::artFolder()
{
    registerResources();
    return QStringLiteral(":/art");
}

QString Sheets::resourcePath(const QString& folder, const QString& name, const QString& extension)
{
    return (folder.isEmpty() ? artFolder() : folder) + u'/' + name + u'.' + extension;
}

QImage Sheets::namedImage(const QString& folder, const QString& name)
{
    const QString path = pathOf(folder, name);
    if (auto image = held().find(path))
        return *image;
    QImage image(path);
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    held().keep(path, image);
    return image;
}

std::optional<Anim> Sheets::sheet(const QString& sheet, const AnimData& data, const QString& name, int row,
    std::optional<double> feet, const QString& folder)
{
    const AnimData::Info* entry = data.find(name);
    if (!entry)
        return std::nullopt;
    // A copy of a copy is not followed further: the source's own entry and image are used.
    QString source = entry->copyOf.value_or(name);
    const AnimData::Info* info = data.find(source);
    if (!info)
        return std::nullopt;
    const QString image = sheet + u'-' + source.toLower();
    const QSize size = sizeOf(folder, image);
    if (size.isEmpty() || info->problem(size))
        return std::nullopt;
    int fh = info->height;
    int r = row < rowCount(size, fh) ? row : 0;
    const QImage crop = cropRow(folder, image, r, fh, size.width());
    if (crop.isNull())
        return std::nullopt;
    return Anim(crop, info->durations, feet);
}

Sheets::Sheets(const QString& sheetName, const Roles& speciesRoles, const QString& artAt)
    : species(sheetName)
    , data(fitEntries(AnimData(sheetName, artAt), sheetName, artAt))
    , roles(speciesRoles)
    , folder(artAt)
{
    // Three strips come from the idle image: it is decoded once for them.
    const QImage idlePixels = namedImage(folder, species + QStringLiteral("-idle"));
    // Role strips face right (row 2) when the image has that row; `sheet` falls back to row 0.
    constexpr int side = 2;
    for (const BodyRole& role : bodyRoles()) {
        std::optional<double> feet;
        if (role.field == &Sheets::wake)
            feet = idle.feet;
        std::optional<Anim> strip;
        for (const QString& candidate : role.candidates) {
            if ((strip = sheet(species, data, candidate, side, feet, folder)))
                break;
        }
        if (!strip)
            strip = sheet(species, data, QStringLiteral("Idle"), side, std::nullopt, folder);
        if (strip)
            this->*role.field = *strip;
    }

    const AnimData::Info* idleInfo = data.find(QStringLiteral("Idle"));
    const QString idleImage = species + QStringLiteral("-idle");
    const QSize idleSize = sizeOf(folder, idleImage);
    if (idleInfo && !idleSize.isEmpty()) {
        lookUp = stillIdleFrame(folder, idleImage, idleSize, *idleInfo, 3, 4);
        lookDown = stillIdleFrame(folder, idleImage, idleSize, *idleInfo, 1, 2);
    } else {
        log(QStringLiteral("the look %1 lacks its idle animation; it cannot be shown").arg(species));
    }

    canEat = sheet(species, data, QStringLiteral("Eat"), side, std::nullopt, folder).has_value();

    QImage hold = namedImage(folder, species + QStringLiteral("-eathold"));
    if (!hold.isNull())
        eatHold = Anim(hold, {10});

    for (const QString& name : std::as_const(data.order)) {
        if (auto strip = sheet(species, data, name, side, std::nullopt, folder))
            all.emplace_back(name, *strip);
    }
}

const Sheets& Sheets::load(const QString& sheetName, const Roles& speciesRoles)
{
    static QMap<QString, std::shared_ptr<const Sheets>> loaded;
    QString key = sheetName;
    for (auto it = speciesRoles.constBegin(); it != speciesRoles.constEnd(); ++it)
        key += u'\n' + it.key() + u'=' + it.value().join(u',');
    // Hash order varies between runs; sort the role part so equal roles give one key.
    QStringList parts = key.split(u'\n');
    QString head = parts.takeFirst();
    parts.sort();
    key = head + u'\n' + parts.join(u'\n');
    auto& slot = loaded[key];
    if (!slot)
        slot = std::make_shared<const Sheets>(sheetName, speciesRoles);
    return *slot;
}

std::optional<QString> Sheets::roleName(const QString& role) const
{
    auto it = roles.constFind(role);
    if (it == roles.constEnd())
        return std::nullopt;
    for (const QString& candidate : it.value()) {
        for (const auto& entry : all) {
            if (entry.first == candidate)
                return candidate;
        }
    }
    return std::nullopt;
}

std::optional<Anim> Sheets::role(const QString& role) const
{
    auto name = roleName(role);
    return name ? anim(*name) : std::nullopt;
}

std::optional<Anim> Sheets::anim(const QString& name) const
{
    for (const auto& entry : all) {
        if (entry.first == name)
            return entry.second;
    }
    return std::nullopt;
}

std::vector<Anim> Sheets::directions(const QString& name) const
{
    // The rows are cut from one decoding of the image.
    const AnimData::Info* entry = data.find(name);
    const QImage pixels = entry ? namedImage(folder, species + u'-' + entry->copyOf.value_or(name).toLower()) : QImage();
    std::vector<Anim> strips;
    for (int row = 0; row < 8; ++row) {
        if (auto strip = sheet(species, data, name, row, std::nullopt, folder))
            strips.push_back(*strip);
    }
    return strips;
}

} // namespace kb
