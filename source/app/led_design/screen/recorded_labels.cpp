#include "led_design/screen/recorded_labels.h"

#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/shape_cache.h"


recorded_labels_scope::recorded_labels_scope(::nano2d::context * pcontext, ::nano2d::shape_cache * pshapecache)
{

   if (!pshapecache)
   {

      return;

   }

   m_pcontext = dynamic_cast < ::nano2d::draw2d_context * >(pcontext);

   if (!m_pcontext)
   {

      return;

   }

   m_pshapecachePrevious = m_pcontext->m_pshapecache;

   m_pcontext->set_shape_cache(pshapecache);

}


recorded_labels_scope::~recorded_labels_scope()
{

   if (m_pcontext)
   {

      m_pcontext->set_shape_cache(m_pshapecachePrevious);

   }

}
