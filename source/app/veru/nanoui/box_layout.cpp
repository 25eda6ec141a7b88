#include "veru/nanoui/box_layout.h"

#include "veru/nanoui/widget.h"

#include <algorithm>


namespace nanoui
{


   namespace
   {


      int & box_along(::size_type < int > & size, int iAxis) { return iAxis == 0 ? size.cx : size.cy; }

      int & box_along(::point_type < int > & point, int iAxis) { return iAxis == 0 ? point.x : point.y; }


   } // namespace


   BoxLayout::BoxLayout(int iOrientation, ::nanoui::enum_alignment ealignment, const ::rectangle_type < int > & rectangleMargin, int iSpacing) :
      m_iOrientation(iOrientation),
      m_ealignment(ealignment),
      m_rectangleMargin(rectangleMargin),
      m_iSpacing(iSpacing)
   {

   }


   BoxLayout::~BoxLayout() = default;


   ::size_type < int > BoxLayout::preferred_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate)
   {

      const auto & margin = m_rectangleMargin;

      const int a = m_iOrientation == e_orientation_vertical ? 1 : 0;

      const int c = 1 - a;

      const int iStartC = c == 0 ? margin.left : margin.top;

      const int iEndC = c == 0 ? margin.right : margin.bottom;

      ::size_type < int > size{ margin.left + margin.right, margin.top + margin.bottom };

      int iOffsetY = 0;

      if (const int iHeader = title_offset(pwidget))
      {

         if (a == 1)
         {

            size.cy = iHeader - margin.top / 2 + margin.top + margin.bottom;

         }
         else
         {

            iOffsetY = iHeader;

         }

      }

      bool bFirst = true;

      for (auto & pchild : pwidget->m_children)
      {

         if (!pchild->visible())
         {

            continue;

         }

         if (!bFirst)
         {

            box_along(size, a) += m_iSpacing;

         }

         bFirst = false;

         auto sizeTarget = target_size(pcontext, pchild.get(), bRecalculate);

         box_along(size, a) += box_along(sizeTarget, a);

         box_along(size, c) = ::std::max(box_along(size, c), box_along(sizeTarget, c) + iStartC + iEndC);

      }

      box_along(size, a) += m_iSpacing;

      return { size.cx, size.cy + iOffsetY };

   }


   void BoxLayout::perform_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate)
   {

      const auto & margin = m_rectangleMargin;

      const int a = m_iOrientation == e_orientation_vertical ? 1 : 0;

      const int c = 1 - a;

      const int iStartC = c == 0 ? margin.left : margin.top;

      const int iEndC = c == 0 ? margin.right : margin.bottom;

      ::size_type < int > sizeContainer
      {
         pwidget->m_sizeFixed.cx >= 1 ? pwidget->m_sizeFixed.cx : pwidget->m_size.cx,
         pwidget->m_sizeFixed.cy >= 1 ? pwidget->m_sizeFixed.cy : pwidget->m_size.cy,
      };

      int iPosition = a == 0 ? margin.left : margin.top;

      int iOffsetY = 0;

      if (const int iHeader = title_offset(pwidget))
      {

         if (a == 1)
         {

            iPosition += iHeader - margin.top / 2;

         }
         else
         {

            iOffsetY = iHeader;

            sizeContainer.cy -= iHeader;

         }

      }

      bool bFirst = true;

      for (auto & pchild : pwidget->m_children)
      {

         if (!pchild->visible())
         {

            continue;

         }

         if (!bFirst)
         {

            iPosition += m_iSpacing;

         }

         bFirst = false;

         auto sizeTarget = target_size(pcontext, pchild.get(), bRecalculate);

         ::point_type < int > point;

         box_along(point, a) = iPosition;

         box_along(point, c) = c == 1 ? iOffsetY : 0;

         const int iSpan = box_along(sizeContainer, c);

         switch (m_ealignment)
         {
         case e_alignment_start:
            box_along(point, c) += iStartC;
            break;
         case e_alignment_middle:
            box_along(point, c) += iStartC + (iSpan - box_along(sizeTarget, c) - iStartC - iEndC) / 2;
            break;
         case e_alignment_end:
            box_along(point, c) += iSpan - iEndC - box_along(sizeTarget, c);
            break;
         case e_alignment_fill:
         {
            box_along(point, c) += iStartC;
            const int iFixed = box_along(pchild->m_sizeFixed, c);
            box_along(sizeTarget, c) = iFixed != 0 ? iFixed : iSpan - iStartC - iEndC;
            break;
         }
         }

         const ::size_type < int > size
         {
            pchild->m_sizeFixed.cx >= 1 ? pchild->m_sizeFixed.cx : sizeTarget.cx,
            pchild->m_sizeFixed.cy >= 1 ? pchild->m_sizeFixed.cy : sizeTarget.cy,
         };

         pchild->m_point = point;

         pchild->set_size(size);

         pchild->perform_layout(pcontext, true);

         iPosition += box_along(sizeTarget, a);

      }

   }


} // namespace nanoui
