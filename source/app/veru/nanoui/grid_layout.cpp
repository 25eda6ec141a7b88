#include "veru/nanoui/grid_layout.h"

#include "veru/nanoui/widget.h"

#include <algorithm>


namespace nanoui
{


   namespace
   {


      ::collection::count visible_count(::nanoui::Widget * pwidget)
      {

         ::collection::count c = 0;

         for (auto & pchild : pwidget->m_children)
         {

            if (pchild->visible())
            {

               c++;

            }

         }

         return c;

      }


      int grid_along(const ::size_type < int > & size, int iAxis) { return iAxis == 0 ? size.cx : size.cy; }


      // Calls function(child, column, row) for the visible children in cell order.
      template < typename FUNCTION >
      void for_each_cell(::nanoui::Widget * pwidget, int iOrientation, ::collection::count cColumns, ::collection::count cRows, FUNCTION function)
      {

         const int a = iOrientation == e_orientation_vertical ? 1 : 0;

         const auto cOuter = a == 0 ? cRows : cColumns;

         const auto cInner = a == 0 ? cColumns : cRows;

         ::collection::index iChild = 0;

         auto next_visible = [&]() -> ::nanoui::Widget *
         {

            while (iChild < pwidget->m_children.get_count())
            {

               auto pchild = pwidget->m_children[iChild++].get();

               if (pchild->visible())
               {

                  return pchild;

               }

            }

            return nullptr;

         };

         for (::collection::index i2 = 0; i2 < cOuter; i2++)
         {

            for (::collection::index i1 = 0; i1 < cInner; i1++)
            {

               auto pchild = next_visible();

               if (!pchild)
               {

                  return;

               }

               const auto iColumn = a == 0 ? i1 : i2;

               const auto iRow = a == 0 ? i2 : i1;

               function(pchild, iColumn, iRow);

            }

         }

      }


      int spread_total(const ::numeric_array < int > & ia, int iSpacing)
      {

         int iTotal = 0;

         for (::collection::index i = 0; i < ia.get_count(); i++)
         {

            iTotal += ia[i];

            if (i + 1 < ia.get_count())
            {

               iTotal += iSpacing;

            }

         }

         return iTotal;

      }


   } // namespace


   GridLayout::GridLayout(int iResolution, ::nanoui::enum_alignment ealignment, int iMargin, int iSpacing) :
      m_ealignmentDefault{ ealignment, ealignment },
      m_iaSpacing{ iSpacing, iSpacing },
      m_iMargin(iMargin),
      m_iResolution(iResolution)
   {

   }


   GridLayout::~GridLayout() = default;


   void GridLayout::compute_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, ::numeric_array < int > & iaWidth, ::numeric_array < int > & iaHeight, bool bRecalculate)
   {

      const auto cVisible = visible_count(pwidget);

      const ::collection::count cAlong = m_iResolution;

      const ::collection::count cAcross = cAlong > 0 ? (cVisible + cAlong - 1) / cAlong : 0;

      const bool bVertical = m_iOrientation == e_orientation_vertical;

      iaWidth.set_size(bVertical ? cAcross : cAlong);

      iaHeight.set_size(bVertical ? cAlong : cAcross);

      for (auto & i : iaWidth) i = 0;

      for (auto & i : iaHeight) i = 0;

      for_each_cell(pwidget, m_iOrientation, iaWidth.get_count(), iaHeight.get_count(), [&](::nanoui::Widget * pchild, ::collection::index iColumn, ::collection::index iRow)
      {

         const auto sizeTarget = target_size(pcontext, pchild, bRecalculate);

         iaWidth[iColumn] = ::std::max(iaWidth[iColumn], sizeTarget.cx);

         iaHeight[iRow] = ::std::max(iaHeight[iRow], sizeTarget.cy);

      });

   }


   ::size_type < int > GridLayout::preferred_size(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate)
   {

      ::numeric_array < int > iaWidth;

      ::numeric_array < int > iaHeight;

      compute_layout(pcontext, pwidget, iaWidth, iaHeight, bRecalculate);

      ::size_type < int > size{ 2 * m_iMargin + spread_total(iaWidth, m_iaSpacing[0]), 2 * m_iMargin + spread_total(iaHeight, m_iaSpacing[1]) };

      if (const int iHeader = title_offset(pwidget))
      {

         size.cy += iHeader - m_iMargin / 2;

      }

      return size;

   }


   void GridLayout::perform_layout(::nano2d::context * pcontext, ::nanoui::Widget * pwidget, bool bRecalculate)
   {

      const ::size_type < int > sizeContainer
      {
         pwidget->m_sizeFixed.cx != 0 ? pwidget->m_sizeFixed.cx : pwidget->m_size.cx,
         pwidget->m_sizeFixed.cy != 0 ? pwidget->m_sizeFixed.cy : pwidget->m_size.cy,
      };

      ::numeric_array < int > iaCell[2];

      compute_layout(pcontext, pwidget, iaCell[0], iaCell[1], bRecalculate);

      const int iHeader = title_offset(pwidget);

      const int iaExtra[2] = { 0, iHeader ? iHeader - m_iMargin / 2 : 0 };

      for (int i = 0; i < 2; i++)
      {

         auto & ia = iaCell[i];

         const auto c = ia.get_count();

         int iTotal = 2 * m_iMargin + iaExtra[i];

         for (::collection::index j = 0; j < c; j++)
         {

            iTotal += ia[j];

            // The axis index decides here, not the cell's: x spaces from 2 columns, y from 3 rows.
            if (i + 1 < c)
            {

               iTotal += m_iaSpacing[i];

            }

         }

         const int iGap = grid_along(sizeContainer, i) - iTotal;

         if (iGap <= 0 || c == 0)
         {

            continue;

         }

         const int iEach = iGap / (int) c;

         const int iRest = iGap % (int) c;

         for (::collection::index j = 0; j < c; j++)
         {

            ia[j] += iEach + (j < iRest ? 1 : 0);

         }

      }

      auto alignment = [&](int iAxis, ::collection::index iCell)
      {

         auto & a = m_ealignmenta[iAxis];

         return iCell < a.get_count() ? a[iCell] : m_ealignmentDefault[iAxis];

      };

      auto start_of = [&](int iAxis, ::collection::index iCell)
      {

         int iStart = m_iMargin + (iAxis == 1 ? iaExtra[1] : 0);

         for (::collection::index j = 0; j < iCell; j++)
         {

            iStart += iaCell[iAxis][j] + m_iaSpacing[iAxis];

         }

         return iStart;

      };

      for_each_cell(pwidget, m_iOrientation, iaCell[0].get_count(), iaCell[1].get_count(), [&](::nanoui::Widget * pchild, ::collection::index iColumn, ::collection::index iRow)
      {

         const ::collection::index iaIndex[2] = { iColumn, iRow };

         const auto sizeTarget0 = target_size(pcontext, pchild, bRecalculate);

         int iaPosition[2];

         int iaTarget[2] = { sizeTarget0.cx, sizeTarget0.cy };

         for (int i = 0; i < 2; i++)
         {

            const int iCellSize = iaCell[i][iaIndex[i]];

            iaPosition[i] = start_of(i, iaIndex[i]);

            switch (alignment(i, iaIndex[i]))
            {
            case e_alignment_middle:
               iaPosition[i] += (iCellSize - iaTarget[i]) / 2;
               break;
            case e_alignment_end:
               iaPosition[i] += iCellSize - iaTarget[i];
               break;
            case e_alignment_fill:
            {
               const int iFixed = i == 0 ? pchild->m_sizeFixed.cx : pchild->m_sizeFixed.cy;
               iaTarget[i] = iFixed != 0 ? iFixed : iCellSize;
               break;
            }
            default:
               break;
            }

         }

         pchild->m_point = { iaPosition[0], iaPosition[1] };

         pchild->set_size({ iaTarget[0], iaTarget[1] });

         pchild->perform_layout(pcontext, bRecalculate);

      });

   }


} // namespace nanoui
