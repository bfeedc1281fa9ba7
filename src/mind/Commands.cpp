#include "mind/Commands.h"

namespace kb {

Command parseCommand(const QString& word)
{
    if (word == u"focus")
        return Command::focus;
    if (word == u"unfocus")
        return Command::unfocus;
    if (word == u"celebrate" || word == u"pass" || word == u"success")
        return Command::celebrate;
    if (word == u"fail" || word == u"failed" || word == u"error")
        return Command::fail;
    if (word == u"done" || word == u"finished")
        return Command::done;
    return Command::greet;
}

} // namespace kb
