#pragma once


// Copies a block of 32-bit pixels, `iHeight` rows of `iWidth` pixels. Strides are
// byte distances from one row to the next; a source stride of 0 or less means
// tightly packed source rows.
void copy_pixel_rows(unsigned int * pDestination, int iWidth, int iHeight, int iDestinationStride, const unsigned int * pSource, int iSourceStride);

// The same copy with the destination rows taken from the last upward (a
// vertical flip between bottom-up and top-down row orders).
void copy_pixel_rows_bottom_up(unsigned int * pDestination, int iWidth, int iHeight, int iDestinationStride, const unsigned int * pSource, int iSourceStride);
