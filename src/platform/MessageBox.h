#pragma once
#include <functional>
#include <string>

namespace KE {

// Fatal-error messages. The text always goes to stderr; where a display and zenity (or
// xmessage) exist, a blocking dialog shows it too. Dialogs are never shown without a
// display or when TALYMAR_NO_DIALOG is set (tests), so nothing ever waits for a click there.
class MessageBox {
public:
    using Handler = std::function<void(const std::string& title, const std::string& text)>;

    static void ShowError(const std::string& title, const std::string& text);
    // Replaces the presenter (tests record the messages); an empty handler restores it.
    static void SetHandler(Handler handler);
};

}  // namespace KE
