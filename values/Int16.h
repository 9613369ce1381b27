// 16-bit integers, for counts, indices, flags and modes: conversion rounds a
// half to the even neighbour and raises Overflow outside -32768..32767.
#pragma once

#include <cstdint>

#include "values/Currency.h"

namespace values {

std::int16_t toInt16(double value);
std::int16_t toInt16(Currency value);  // exact

}  // namespace values
