#pragma once


#include "veru/object/pointer.h"


namespace image { class image; }
namespace nano2d { class context; class draw2d_context; }


// Points the caller's context reference at a temporary vector context over an offscreen's
// surface, sharing the caller's fonts, and puts the caller's context back when it ends.
class offscreen_context_scope
{
public:


   ::nano2d::context *& m_rpcontext;
   ::nano2d::context * m_pcontextCaller;
   ::pointer < ::nano2d::draw2d_context > m_pcontextOffscreen;


   offscreen_context_scope(::nano2d::context *& rpcontext, ::image::image * pimageOffscreen);
   ~offscreen_context_scope();

   offscreen_context_scope(const offscreen_context_scope &) = delete;
   offscreen_context_scope & operator = (const offscreen_context_scope &) = delete;


};
