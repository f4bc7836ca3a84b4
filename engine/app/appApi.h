// Application frame: process-wide facts other areas ask for.
#pragma once

// Two-letter code of the user's locale, recomputed on every call.
const char* appGetSystemLanguage();
