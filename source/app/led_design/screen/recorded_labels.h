#pragma once


#include "veru/object/pointer.h"


namespace nano2d { class context; class draw2d_context; class shape_cache; }


// While it lives, the context keeps the texts and translucent boxes it draws as records of a
// layer's own: drawn again onto the same pixels, as a frame rebuilt with the drawing kept
// draws them, their pixels are written back instead of asking GDI+ for each one again. A
// context of another kind, or no cache, draws as it is.
class recorded_labels_scope
{
public:


   recorded_labels_scope(::nano2d::context * pcontext, ::nano2d::shape_cache * pshapecache);
   ~recorded_labels_scope();

   recorded_labels_scope(const recorded_labels_scope &) = delete;
   recorded_labels_scope & operator = (const recorded_labels_scope &) = delete;


protected:


   ::nano2d::draw2d_context * m_pcontext = nullptr;
   ::pointer < ::nano2d::shape_cache > m_pshapecachePrevious;


};
