// Window message numbers and the values packed into their parameters, with the numbers
// of the platform the engine was designed on (the engine computes with them).
#pragma once

#include <cstdint>

// Messages.
constexpr uint32_t OS_WM_NULL = 0x0000;
constexpr uint32_t OS_WM_DESTROY = 0x0002;
constexpr uint32_t OS_WM_SIZE = 0x0005;     // wParam OS_SIZE_*, lParam width | height << 16
constexpr uint32_t OS_WM_ACTIVATE = 0x0006; // wParam OS_WA_* | minimised << 16
constexpr uint32_t OS_WM_PAINT = 0x000F;
constexpr uint32_t OS_WM_CLOSE = 0x0010;
constexpr uint32_t OS_WM_QUIT = 0x0012; // wParam the exit code
constexpr uint32_t OS_WM_ERASEBKGND = 0x0014;
constexpr uint32_t OS_WM_ACTIVATEAPP = 0x001C; // wParam 1 active, 0 inactive
constexpr uint32_t OS_WM_DISPLAYCHANGE =
    0x007E; // wParam bits per pixel, lParam width | height << 16
constexpr uint32_t OS_WM_SETICON = 0x0080;
constexpr uint32_t OS_WM_NCHITTEST = 0x0084;
constexpr uint32_t OS_WM_NCMOUSEMOVE = 0x00A0; // wParam OS_HT_*, lParam desktop point
constexpr uint32_t OS_WM_KEYDOWN = 0x0100;     // wParam virtual key, lParam key data (below)
constexpr uint32_t OS_WM_KEYUP = 0x0101;
constexpr uint32_t OS_WM_CHAR = 0x0102; // wParam one UTF-16 unit, lParam key data
constexpr uint32_t OS_WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t OS_WM_SYSKEYUP = 0x0105;
constexpr uint32_t OS_WM_SYSCHAR = 0x0106;
constexpr uint32_t OS_WM_SYSCOMMAND = 0x0112; // wParam OS_SC_*
constexpr uint32_t OS_WM_TIMER = 0x0113;      // wParam the timer id
constexpr uint32_t OS_WM_MOUSEMOVE = 0x0200;  // wParam OS_MK_*, lParam client point
constexpr uint32_t OS_WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t OS_WM_LBUTTONUP = 0x0202;
constexpr uint32_t OS_WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t OS_WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t OS_WM_RBUTTONUP = 0x0205;
constexpr uint32_t OS_WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t OS_WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t OS_WM_MBUTTONUP = 0x0208;
constexpr uint32_t OS_WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t OS_WM_MOUSEWHEEL = 0x020A; // wParam OS_MK_* | delta << 16, lParam desktop point
constexpr uint32_t OS_WM_POWERBROADCAST = 0x0218; // wParam OS_PBT_*
constexpr uint32_t OS_WM_DEVICECHANGE = 0x0219;   // wParam OS_DBT_DEVNODES_CHANGED
constexpr uint32_t OS_WM_IME_CHAR = 0x0286;
constexpr uint32_t OS_WM_USER = 0x0400; // first number free for a program's own use
constexpr uint32_t OS_WM_APP = 0x8000;  // first number free for an application

// OS_WM_SIZE wParam.
constexpr uint32_t OS_SIZE_RESTORED = 0;
constexpr uint32_t OS_SIZE_MINIMIZED = 1;
constexpr uint32_t OS_SIZE_MAXIMIZED = 2;
constexpr uint32_t OS_SIZE_MAXSHOW = 3;
constexpr uint32_t OS_SIZE_MAXHIDE = 4;

// OS_WM_ACTIVATE wParam, low word.
constexpr uint32_t OS_WA_INACTIVE = 0;
constexpr uint32_t OS_WA_ACTIVE = 1;
constexpr uint32_t OS_WA_CLICKACTIVE = 2;

// OS_WM_SYSCOMMAND wParam.
constexpr uint32_t OS_SC_SIZE = 0xF000;
constexpr uint32_t OS_SC_MOVE = 0xF010;
constexpr uint32_t OS_SC_MINIMIZE = 0xF020;
constexpr uint32_t OS_SC_MAXIMIZE = 0xF030;
constexpr uint32_t OS_SC_CLOSE = 0xF060;
constexpr uint32_t OS_SC_RESTORE = 0xF120;
constexpr uint32_t OS_SC_MONITORPOWER = 0xF170;

// Hit-test codes (OS_WM_NCHITTEST result, OS_WM_NCMOUSEMOVE wParam).
constexpr uint32_t OS_HT_NOWHERE = 0;
constexpr uint32_t OS_HT_CLIENT = 1;

// Mouse-message key-state flags (wParam of mouse messages).
constexpr uint32_t OS_MK_LBUTTON = 0x0001;
constexpr uint32_t OS_MK_RBUTTON = 0x0002;
constexpr uint32_t OS_MK_SHIFT = 0x0004;
constexpr uint32_t OS_MK_CONTROL = 0x0008;
constexpr uint32_t OS_MK_MBUTTON = 0x0010;

// Power events (OS_WM_POWERBROADCAST wParam).
constexpr uint32_t OS_PBT_APMSUSPEND = 4;
constexpr uint32_t OS_PBT_APMRESUMEAUTOMATIC = 18;

// Device change (OS_WM_DEVICECHANGE wParam): a device was added or removed.
constexpr uint32_t OS_DBT_DEVNODES_CHANGED = 0x0007;

// Key data (lParam of key and character messages): repeat count in bits 0-15, scan code
// in bits 16-23, bit 29 while Alt is held, bit 30 when the key was down before the message,
// bit 31 on release.
constexpr uint32_t OS_KF_ALTDOWN = 1u << 29;
constexpr uint32_t OS_KF_REPEAT = 1u << 30;
constexpr uint32_t OS_KF_UP = 1u << 31;

// A point packed into lParam: x in the low, y in the high 16 bits, each a signed 16-bit value.
constexpr intptr_t osPackPoint(int x, int y)
{
    return intptr_t((uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(y))) << 16)));
}
constexpr int osPointX(intptr_t lParam)
{
    return int16_t(uint16_t(uint32_t(lParam) & 0xFFFF));
}
constexpr int osPointY(intptr_t lParam)
{
    return int16_t(uint16_t(uint32_t(lParam) >> 16));
}
