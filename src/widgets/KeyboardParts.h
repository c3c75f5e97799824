#pragma once

class QKeyEvent;

namespace morvane {

// Enter or Return while a push button has the focus presses it, as Space does; the windows call
// this from keyPressEvent with the keys their focused widgets left unhandled. True when it did.
bool pressFocusedButton(QKeyEvent* event);

} // namespace morvane
