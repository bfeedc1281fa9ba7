#pragma once
// The program's store: the values of MemoryStore kept in a JSON file, by default
// $XDG_CONFIG_HOME/kinbloom/defaults.json (~/.config when XDG_CONFIG_HOME is unset).
//
// Writes are atomic (a temporary file renamed over the old one) and coalesced: the first change
// after a write schedules one write half a second later; flush() and the destructor write at once.
// A file that cannot be parsed, or something other than a plain file at the path (a FIFO, a socket,
// a device), is renamed aside (defaults.json.corrupt-<time>) and logged, and the store starts empty;
// a file that cannot even be renamed aside or read is never overwritten. Only a regular file is
// ever opened, so nothing at the path can block the start. A number no double can hold (1e400)
// reads as absent; the rest of the file loads. Temporaries that a killed save left beside the file
// are removed at the start. A link at the path is written through to its target; a dangling link
// whose target cannot be made gives way to a plain file (logged).
//
// The file stays plain JSON that a developer can edit: booleans, integers, strings, arrays and
// objects as themselves, other numbers as JSON numbers. Where JSON alone would lose the type, a
// one-member object carries it: {"$double": 2} for a whole double, {"$date": <seconds since the
// epoch>} for a date, {"$map": {...}} for a map whose only key starts with "$".
#include "platform/store/MemoryStore.h"

#include <QString>

namespace kb {

class JsonStore final : public MemoryStore {
public:
    static constexpr Seconds kWriteDelay = 0.5;

    explicit JsonStore(const QString& path = defaultPath());
    ~JsonStore() override;

    static QString defaultPath();
    const QString& path() const { return m_path; }

    // The JSON text for a set of stored values, and back (used by the file and by tests).
    static QByteArray encode(const QVariantMap& values);
    // Answers false when `json` is not a JSON object; values of no stored kind are left out.
    static bool decode(const QByteArray& json, QVariantMap& values);

    // The points inside a save where the process could die: the new file is open, and its whole
    // text is written but not yet in place. Tests install a probe to stop a process there.
    enum class SavePoint { opened, written };
    static void setSaveProbe(std::function<void(SavePoint)> probe);

private:
    struct Loaded;
    JsonStore(const QString& path, Loaded&& loaded);
    static Loaded load(const QString& path);

    QString m_path;
};

} // namespace kb
