// Opening a link in the user's browser.
#pragma once

#include <string>

// Starts the desktop's opener (xdg-open, found on PATH) with the link as its one argument,
// never through a shell, and returns without waiting for it. Only http:// and https://
// links (scheme in any letter case) without spaces or control characters are accepted;
// false for any other text or when the opener cannot be started.
bool osOpenUrl(const std::string& url);
