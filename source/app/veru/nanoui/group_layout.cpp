#include "veru/nanoui/group_layout.h"

#include "veru/nanoui/label.h"

#include <algorithm>


namespace nanoui
{


   namespace
   {


      // Walks the visible children with the heading, spacing and indentation rules.
      template < typename FUNCTION >
      void for_each_grouped_child(::nanoui::Widget * pwidget, int iSpacing, int iGroupSpacing, FUNCTION function)
      {

         bool bFirst = true;

         bool bIndent = false;

         for (auto & pchild : pwidget->m_children)
         {

            if (!pchild->visible())
            {

               continue;

            }

            auto plabel = dynamic_cast < ::nanoui::Label * >(pchild.get());

            const int iSpace = bFirst ? 0 : (plabel ? iGroupSpacing : iSpacing);

            bFirst = false;

            function(pchild.get(), iSpace, bIndent && !plabel);

            if (plabel)
            {

               bIndent = !plabel->m_strCaption.is_empty();

            }

         }

      }


   } // namespace


   GroupLayout::GroupLayout(int iMargin, int iSpacing) :
      m_iMargin(iMargin),
      m_iSpacing(iSpacing)
   {

   }


   GroupLayout::~GroupLayout() = default;


   ::size_type < int > GroupLayout::preferred_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate)
   {

      int iHeight = m_iMargin;

      int iWidth = 2 * m_iMargin;

      if (const int iHeader = title_offset(pwidget))
      {

         iHeight += iHeader - m_iMargin / 2;

      }

      for_each_grouped_child(pwidget, m_iSpacing, m_iGroupSpacing, [&](::nanoui::Widget * pchild, int iSpace, bool bIndent)
      {

         iHeight += iSpace;

         const auto sizeTarget = target_size(pcontext, pchild, bRecalculate);

         iHeight += sizeTarget.cy;

         iWidth = ::std::max(iWidth, sizeTarget.cx + 2 * m_iMargin + (bIndent ? m_iGroupIndent : 0));

      });

      return { iWidth, iHeight + m_iMargin };

   }


   void GroupLayout::perform_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate)
   {

      int iHeight = m_iMargin;

      const int iAvailable = (pwidget->m_sizeFixed.cx != 0 ? pwidget->m_sizeFixed.cx : pwidget->m_size.cx) - 2 * m_iMargin;

      if (const int iHeader = title_offset(pwidget))
      {

         iHeight += iHeader - m_iMargin / 2;

      }

      for_each_grouped_child(pwidget, m_iSpacing, m_iGroupSpacing, [&](::nanoui::Widget * pchild, int iSpace, bool bIndent)
      {

         iHeight += iSpace;

         const auto sizeFixed = pchild->m_sizeFixed;

         ::size_type < int > sizePreferred;

         if (sizeFixed.cx < 1 || sizeFixed.cy < 1)
         {

            sizePreferred = pchild->preferred_size(pcontext, bRecalculate);

         }

         const ::size_type < int > sizeTarget
         {
            sizeFixed.cx >= 1 ? sizeFixed.cx : iAvailable - (bIndent ? m_iGroupIndent : 0),
            sizeFixed.cy >= 1 ? sizeFixed.cy : sizePreferred.cy,
         };

         pchild->m_point = { m_iMargin + (bIndent ? m_iGroupIndent : 0), iHeight };

         pchild->set_size(sizeTarget);

         pchild->perform_layout(pcontext, true);

         iHeight += sizeTarget.cy;

      });

   }


} // namespace nanoui
