#pragma once


#include "veru/nanoui/widget.h"


// An empty grid filler of a preferred size that draws nothing.
class NOP :
   public ::nanoui::Widget
{
public:


   ::size_type < int > m_sizePreferred;


   NOP(::nanoui::Widget * pwidgetParent, int iWidth, int iHeight) :
      ::nanoui::Widget(pwidgetParent),
      m_sizePreferred{ iWidth, iHeight }
   {

   }


   ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override { return m_sizePreferred; }
   void draw(::nano2d::context * pcontext) override {}


};
