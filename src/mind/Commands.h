#pragma once
// The command words other programs send the creatures (through the program's URL scheme), each
// compared exactly: letter case counts.
#include <QString>

namespace kb {

enum class Command {
    focus,     // "focus": the Focus quiet begins
    unfocus,   // "unfocus": it ends
    celebrate, // "celebrate", "pass", "success"
    fail,      // "fail", "failed", "error"
    done,      // "done", "finished"
    greet,     // any other word
};

Command parseCommand(const QString& word);

} // namespace kb
