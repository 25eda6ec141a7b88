#include "veru/nanoui/tab_widget.h"


namespace nanoui
{


   TabWidget::TabWidget(::nanoui::Widget * pwidgetParent, const ::string & strFont) :
      ::nanoui::TabWidgetBase(pwidgetParent, strFont)
   {

   }


   TabWidget::~TabWidget() = default;


   ::size_type < int > TabWidget::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
   {

      auto sizeBase = ::nanoui::TabWidgetBase::preferred_size(pcontext, bRecalculate);

      int cx = 0;

      int cy = 0;

      for (auto & pchild : m_children)
      {

         auto size = pchild->preferred_size(pcontext, bRecalculate);

         cx = size.cx > cx ? size.cx : cx;

         cy = size.cy > cy ? size.cy : cy;

      }

      const int iWidth = cx + 2 * m_iMargin;

      return { sizeBase.cx > iWidth ? sizeBase.cx : iWidth, 2 * m_iMargin + sizeBase.cy + cy };

   }


   void TabWidget::perform_layout(::nano2d::context * pcontext, bool bRecalculate)
   {

      ::nanoui::TabWidgetBase::perform_layout(pcontext, bRecalculate);

      const int th = tab_height();

      for (auto i = 0; i < m_children.get_count(); i++)
      {

         ::pointer < ::nanoui::Widget > pchild = m_children[i];

         pchild->m_point = { m_iMargin, m_iMargin + th + 1 };

         pchild->set_size({ m_size.cx - 2 * m_iMargin, m_size.cy - 2 * m_iMargin - th - 1 });

         pchild->perform_layout(pcontext, bRecalculate);

      }

   }


   void TabWidget::update_visibility()
   {

      if (m_iaId.is_empty())
      {

         return;

      }

      for (auto & pchild : m_children)
      {

         pchild->set_visible(false);

      }

      ::pointer < ::nanoui::Widget > pwidget;

      if (m_mapContent.lookup(selected_id(), pwidget) && pwidget)
      {

         pwidget->set_visible(true);

      }

   }


   void TabWidget::erase_tab(long long iId)
   {

      ::nanoui::TabWidgetBase::erase_tab(iId);

      ::pointer < ::nanoui::Widget > pwidget;

      if (!m_mapContent.lookup(iId, pwidget))
      {

         return;

      }

      m_mapContent.erase_key(iId);

      if (m_bRemoveContent && pwidget)
      {

         remove_child(pwidget.get());

      }

   }


   long long TabWidget::append_tab(const ::string & strCaption, ::nanoui::Widget * pwidgetContent)
   {

      pwidgetContent->set_visible(false);

      const long long iId = insert_tab(m_straCaption.get_count(), strCaption);

      m_mapContent[iId] = pwidgetContent;

      update_visibility();

      return iId;

   }


} // namespace nanoui
