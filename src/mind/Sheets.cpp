#include "mind/Sheets.h"

#include "platform/core/Log.h"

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
int rowCount(const QImage& image, int fh)
{
    return std::max(fh > 0 ? image.height() / fh : image.height(), 1);
}

QImage cropRow(const QImage& image, int row, int fh, int width)
{
    QImage crop = image.copy(0, row * fh, width, std::min(image.height(), fh));
    return crop.isNull() || crop.width() == 0 || crop.height() == 0 ? image : crop;
}

// One still frame of the idle strip from a direction row (the gaze frames).
Anim stillIdleFrame(const QImage& image, const AnimData::Info& info, int row, int minRows)
{
    int fh = info.height;
    int rows = rowCount(image, fh);
    int r = rows >= minRows ? row : 0;
    int frameWidth = info.durations.empty() ? image.width() : image.width() / int(info.durations.size());
    int first = info.durations.empty() ? 10 : info.durations.front();
    return Anim(cropRow(image, r, fh, frameWidth), {first});
}

// The index without the entries whose strips its images cannot give, each named once in the log.
// A copy is left to its source: it uses the source's image, frame height and ticks.
AnimData fitEntries(AnimData data, const QString& sheet, const QString& folder)
{
    for (const QString& name : QStringList(data.order)) {
        const AnimData::Info* info = data.find(name);
        if (!info || info->copyOf)
            continue;
        const QImage image = Sheets::namedImage(folder, sheet + u'-' + name.toLower());
        if (image.isNull())
            continue;
        if (const auto problem = info->problem(image.size())) {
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
    // Decoded images are kept: the gallery and the ghost's tricks ask for the same strips again.
    static QHash<QString, QImage> decoded;
    QString path = resourcePath(folder, name, QStringLiteral("png"));
    auto it = decoded.constFind(path);
    if (it != decoded.constEnd())
        return it.value();
    QImage image(path);
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    decoded.insert(path, image);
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
    QImage image = namedImage(folder, sheet + u'-' + source.toLower());
    if (image.isNull() || info->problem(image.size()))
        return std::nullopt;
    int fh = info->height;
    int r = row < rowCount(image, fh) ? row : 0;
    return Anim(cropRow(image, r, fh, image.width()), info->durations, feet);
}

Sheets::Sheets(const QString& sheetName, const Roles& speciesRoles, const QString& artAt)
    : species(sheetName)
    , data(fitEntries(AnimData(sheetName, artAt), sheetName, artAt))
    , roles(speciesRoles)
    , folder(artAt)
{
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
    QImage idleImage = namedImage(folder, species + QStringLiteral("-idle"));
    if (idleInfo && !idleImage.isNull()) {
        lookUp = stillIdleFrame(idleImage, *idleInfo, 3, 4);
        lookDown = stillIdleFrame(idleImage, *idleInfo, 1, 2);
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
    std::vector<Anim> strips;
    for (int row = 0; row < 8; ++row) {
        if (auto strip = sheet(species, data, name, row, std::nullopt, folder))
            strips.push_back(*strip);
    }
    return strips;
}

} // namespace kb
