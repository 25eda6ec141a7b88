#include "veru/nanoui/label.h"

#include "veru/nano2d/context.h"
#include "veru/nano2d/text_box.h"
#include "veru/nanoui/theme.h"

#include <cmath>


namespace nanoui
{


   Label::Label(::nanoui::Widget * pwidgetParent, const ::string & strCaption, const ::string & strFont, int iFontSize) :
      ::nanoui::Widget(pwidgetParent),
      m_strCaption(strCaption),
      m_strFont(strFont)
   {

      if (m_ptheme)
      {

         m_iFontSize = m_ptheme->m_iDefaultFontSize;

         m_color = m_ptheme->m_colorText;

      }

      if (iFontSize >= 0)
      {

         m_iFontSize = iFontSize;

      }

   }


   Label::~Label() = default;


   void Label::set_theme(::nanoui::Theme * ptheme)
   {

      ::nanoui::Widget::set_theme(ptheme);

      if (m_ptheme)
      {

         m_iFontSize = m_ptheme->m_iDefaultFontSize;

         m_color = m_ptheme->m_colorText;

      }

   }


   int Label::resolved_font_size()
   {

      if (m_iFontSize >= 0 || !m_ptheme)
      {

         return m_iFontSize;

      }

      return m_ptheme->m_iDefaultFontSize;

   }


   ::size_type < int > Label::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (!bRecalculate)
      {

         return m_sizePreferred;

      }

      if (m_strCaption.is_empty())
      {

         m_sizePreferred = {};

         return m_sizePreferred;

      }

      pcontext->font_face(m_strFont);

      pcontext->font_size((float) resolved_font_size());

      float fa[4] = {};

      if (m_sizeFixed.cx < 1)
      {

         m_ptextbox.release();

         pcontext->text_align(17);

         const float fEnd = pcontext->text_bounds(0.f, 0.f, m_strCaption, fa);

         m_sizePreferred = { (int) ::std::ceil(fEnd + 2.f), (int) ::std::ceil(fa[3] - fa[1]) };

         return m_sizePreferred;

      }

      pcontext->text_align(9);

      m_ptextbox = pcontext->break_text(m_strCaption, (float) m_sizeFixed.cx);

      pcontext->text_box_bounds((float) m_point.x, (float) m_point.y, m_ptextbox.get(), fa);

      m_sizePreferred = { m_sizeFixed.cx, (int) (fa[3] - fa[1]) };

      return m_sizePreferred;

   }


   void Label::draw(::nano2d::context * pcontext)
   {

      ::nanoui::Widget::draw(pcontext);

      pcontext->font_face(m_strFont);

      pcontext->font_size((float) resolved_font_size());

      pcontext->fill_color(m_color);

      if (m_sizeFixed.cx < 1)
      {

         pcontext->text_align(17);

         pcontext->text((float) m_point.x, (float) m_point.y + (float) m_size.cy * 0.5f, m_strCaption);

         return;

      }

      pcontext->text_align(9);

      if (!m_ptextbox)
      {

         m_ptextbox = pcontext->break_text(m_strCaption, (float) m_sizeFixed.cx);

      }

      pcontext->draw_text_box((float) m_point.x, (float) m_point.y, m_ptextbox.get());

   }


} // namespace nanoui
