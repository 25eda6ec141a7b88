#include "veru/draw2d/graphics.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <benchmark/benchmark.h>

#include <vector>


namespace
{


   constexpr int TREE_LEVELS = 10;
   constexpr int REDRAW_REQUESTS = 10'000;


   // Counts what the element tree draws; its clip is kept as a back-end keeps it, without pixels.
   class counting_graphics :
      public ::draw2d::graphics
   {
   public:


      long long m_iFill = 0;
      double m_dArea = 0.0;


      bool fill_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::brush *) override
      {

         m_iFill++;

         m_dArea += rectangle.width() * rectangle.height();

         return true;

      }


      bool reset_clip() override { return true; }

      bool add_clip_rectangle(const ::rectangle_type < double > &) override { return true; }

      bool update_clip() override { return true; }


   };


   // Draws its own rectangle, as a plain control does.
   class drawing_element :
      public ::user::interaction
   {
   public:


      void _001OnDraw(::draw2d::graphics * pgraphics) override
      {

         pgraphics->fill_rectangle(pgraphics->m_rectangleDraw, nullptr);

      }


   };


   // Ten levels of elements, filled level by level with the fewest children per element that
   // reach the count; the leaves are the last level.
   class element_tree
   {
   public:


      std::vector < ::pointer < drawing_element > > m_elementa;
      std::vector < int > m_iaParent;
      std::vector < int > m_iaLeaf;
      ::pointer < ::windowing::window > m_pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());
      int m_iFrame = 0;


      explicit element_tree(int iCount)
      {

         int iBranch = 2;

         while (reach(iBranch) < iCount)
         {

            iBranch++;

         }

         add(-1);

         for (int i = 0; (int) m_elementa.size() < iCount; i++)
         {

            for (int j = 0; j < iBranch && (int) m_elementa.size() < iCount; j++)
            {

               add(i);

            }

         }

         for (int i = 0; i < iCount; i++)
         {

            if (!m_elementa[(size_t) i]->first_child_interaction())
            {

               m_iaLeaf.push_back(i);

            }

         }

         m_pwindow->m_pinteractionHost = m_elementa[0];

         m_elementa[0]->m_pwindow = m_pwindow;

      }


      ~element_tree()
      {

         m_elementa[0]->m_pwindow.release();

         for (auto i = m_elementa.size(); i-- > 0;)
         {

            m_elementa[i]->finalize();

         }

      }


      static long long reach(int iBranch)
      {

         long long iReach = 0;

         long long iLevel = 1;

         for (int i = 0; i < TREE_LEVELS; i++)
         {

            iReach += iLevel;

            iLevel *= iBranch;

         }

         return iReach;

      }


      void add(int iParent)
      {

         auto pelement = ::pointer < drawing_element >::adopt(new drawing_element());

         pelement->on_initialize(0, 0, 0);

         pelement->m_eflag |= ::user::e_flag_created | ::user::e_flag_creation_finished;

         const int iIndex = (int) m_elementa.size();

         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_lading, ::user::e_layout_layout, ::user::e_layout_design })
         {

            auto & state = pelement->m_layout.state(elayout);

            state.m_edisplay = ::e_display_normal;

            state.m_point = { iParent < 0 ? 0 : 1 + iIndex % 7, iParent < 0 ? 0 : 1 + iIndex % 5 };

            state.m_size = { 4 + iIndex % 13, 3 + iIndex % 11 };

         }

         if (iParent >= 0)
         {

            pelement->set_parent(m_elementa[(size_t) iParent]);

         }

         m_elementa.push_back(pelement);

         m_iaParent.push_back(iParent);

      }


      // A tenth of the leaves take a new size, a different tenth each frame.
      void change_leaves()
      {

         const size_t cChanged = m_iaLeaf.size() / 10;

         const size_t iStart = (size_t) (m_iFrame % 10) * cChanged;

         m_iFrame++;

         for (size_t i = iStart; i < iStart + cChanged; i++)
         {

            auto & pelement = m_elementa[(size_t) m_iaLeaf[i]];

            const auto size = pelement->m_layout.sketch().m_size;

            pelement->set_size({ size.cx + ((m_iFrame & 1) ? 1 : -1), size.cy }, ::user::e_layout_sketch, nullptr);

         }

      }


      // What both passes find for every node: its client rectangle in the host's coordinates.
      void host_rectangles(std::vector < ::rectangle_i32 > & rectanglea)
      {

         rectanglea.resize(m_elementa.size());

         std::vector < ::point_i32 > pointaOrigin(m_elementa.size());

         for (size_t i = 0; i < m_elementa.size(); i++)
         {

            auto & state = m_elementa[i]->m_layout.design();

            const int iParent = m_iaParent[i];

            pointaOrigin[i] = iParent < 0 ? ::point_i32 {} : ::point_i32 { pointaOrigin[(size_t) iParent].x + state.m_point.x, pointaOrigin[(size_t) iParent].y + state.m_point.y };

            rectanglea[i] = state.client_rectangle().moved_by(pointaOrigin[i]);

         }

      }


   };


   void InteractionLayoutPass(benchmark::State & state)
   {

      element_tree tree((int) state.range(0));

      auto pgraphics = ::pointer < counting_graphics >::adopt(new counting_graphics());

      for (auto _ : state)
      {

         tree.change_leaves();

         tree.m_elementa[0]->_000TopCallOnLayout(pgraphics);

      }

      state.SetItemsProcessed(state.iterations() * state.range(0));

   }


   void InteractionDrawPass(benchmark::State & state)
   {

      element_tree tree((int) state.range(0));

      auto pgraphics = ::pointer < counting_graphics >::adopt(new counting_graphics());

      pgraphics->m_uPassFlags = ::draw2d::e_pass_flag_draw;

      for (auto _ : state)
      {

         tree.change_leaves();

         tree.m_elementa[0]->_000CallOnDraw(pgraphics);

      }

      benchmark::DoNotOptimize(pgraphics->m_dArea);

      state.SetItemsProcessed(state.iterations() * state.range(0));

   }


   // The reference of both passes: a plain loop over the same nodes finding the same rectangles
   // and filling them.
   void InteractionPlainNodeLoop(benchmark::State & state)
   {

      element_tree tree((int) state.range(0));

      auto pgraphics = ::pointer < counting_graphics >::adopt(new counting_graphics());

      std::vector < ::rectangle_i32 > rectanglea;

      for (auto _ : state)
      {

         tree.change_leaves();

         tree.host_rectangles(rectanglea);

         for (auto & rectangle : rectanglea)
         {

            pgraphics->fill_rectangle({ (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom }, nullptr);

         }

      }

      benchmark::DoNotOptimize(pgraphics->m_dArea);

      state.SetItemsProcessed(state.iterations() * state.range(0));

   }


   // Small rectangles of the leaves asked for one by one, merged into the window's redraw list.
   void InteractionRedrawRequests(benchmark::State & state)
   {

      element_tree tree(1'000);

      auto & proot = tree.m_elementa[0];

      for (auto _ : state)
      {

         for (int i = 0; i < REDRAW_REQUESTS; i++)
         {

            auto & pelement = tree.m_elementa[(size_t) tree.m_iaLeaf[(size_t) i % tree.m_iaLeaf.size()]];

            pelement->set_need_redraw({ { 0, 0, 2, 2 } }, nullptr, {}, false);

         }

         benchmark::DoNotOptimize(proot->m_rectanglesRedraw.data());

         proot->m_rectanglesRedraw.clear();

      }

      state.SetItemsProcessed(state.iterations() * REDRAW_REQUESTS);

   }


   // The reference: the same rectangles moved to the host by a plain loop into a list.
   void InteractionRedrawPlainLoop(benchmark::State & state)
   {

      element_tree tree(1'000);

      std::vector < ::rectangle_i32 > rectangleaHost;

      tree.host_rectangles(rectangleaHost);

      std::vector < ::rectangle_i32 > rectangleaList;

      for (auto _ : state)
      {

         for (int i = 0; i < REDRAW_REQUESTS; i++)
         {

            const auto & rectangleLeaf = rectangleaHost[(size_t) tree.m_iaLeaf[(size_t) i % tree.m_iaLeaf.size()]];

            rectangleaList.push_back(::rectangle_i32 { 0, 0, 2, 2 }.moved_by(rectangleLeaf.top_left()));

         }

         benchmark::DoNotOptimize(rectangleaList.data());

         rectangleaList.clear();

      }

      state.SetItemsProcessed(state.iterations() * REDRAW_REQUESTS);

   }


} // namespace


BENCHMARK(InteractionLayoutPass)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(InteractionDrawPass)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(InteractionPlainNodeLoop)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(InteractionRedrawRequests)->Unit(benchmark::kMicrosecond);
BENCHMARK(InteractionRedrawPlainLoop)->Unit(benchmark::kMicrosecond);
