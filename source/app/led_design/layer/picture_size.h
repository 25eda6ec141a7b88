#pragma once


class memory;


// The largest picture a layer accepts: sides and pixel count are checked before anything
// is allocated for the pixels, so a crafted header cannot ask for gigabytes.
constexpr int MAXIMUM_PICTURE_SIDE = 65535;
constexpr long long MAXIMUM_PICTURE_PIXELS = 268435456;


// The width and height a PNG's header gives, when the bytes begin as a PNG does and the
// size is within the limits above; false otherwise.
bool png_picture_size(const ::memory & memory, int & iWidth, int & iHeight);
