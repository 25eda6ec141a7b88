#pragma once


#include "veru/nanoui/layout.h"


namespace nanoui
{


   // A column of groups, each introduced by a label; the children after a captioned label
   // are indented.
   class GroupLayout :
      public ::nanoui::Layout
   {
   public:


      int m_iMargin;
      int m_iSpacing;
      int m_iGroupSpacing = 14;
      int m_iGroupIndent = 20;


      GroupLayout(int iMargin, int iSpacing);
      ~GroupLayout() override;


      void perform_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate) override;


   };


} // namespace nanoui
