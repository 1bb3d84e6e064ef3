// The library's results: a count or a handle when positive, these when not.
#pragma once

#include <cstdint>

inline constexpr std::int32_t Bidi_Ok = 0;
inline constexpr std::int32_t Bidi_Bad_Argument = -1;
// The printer is not installed, or its port names no IPv4 address ("IP_A.B.C.D").
inline constexpr std::int32_t Bidi_Unknown_Printer = -2;
inline constexpr std::int32_t Bidi_Timed_Out = -3;
// No buffer, or one too small: the size needed is reported.
inline constexpr std::int32_t Bidi_Size_Needed = -4;
inline constexpr std::int32_t Bidi_Unknown_Handle = -5;
// The network refused: no connection, a send or a receive that failed, the peer gone.
inline constexpr std::int32_t Bidi_Network = -6;
inline constexpr std::int32_t Bidi_Channel_Not_Offered = -7;
inline constexpr std::int32_t Bidi_Not_Offered = -8;
