#pragma once
// The program's one settings window. show() makes it for the companions given when there is
// none, then brings it to the front; while it is open, later calls only bring it forward and the
// companions they pass are not used. Closing it discards it with all its page state: the next
// show() makes a new one.
#include "ui/settings/PetControls.h"

#include <vector>

namespace kb {

class SettingsView;

class SettingsWindow {
public:
    static void show(std::vector<PetControls> controls);
    // The open window, none while there is none.
    static SettingsView* window();
};

} // namespace kb
