#pragma once


namespace image { class image; }


// The picture's drawing surface has no turn, scale or shift: pixels written straight land
// where its drawing would put them.
bool draws_untransformed(::image::image * pimage);
