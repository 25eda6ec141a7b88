#include "veru/draw2d/graphics.h"
#include "veru/file/edit_file.h"
#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/plain_edit/plain_text_tree.h"
#include "veru/write_text/drawer.h"

#include <benchmark/benchmark.h>

#include <string>


namespace
{


   constexpr int EDIT_LINES = 20'000;
   constexpr int EDIT_LINE_BYTES = 52;
   constexpr int EDIT_UNDO_STEPS = 1'000;


   // Every byte is 8 pixels wide, lines are 16 high: the control's own work is what is timed.
   class fixed_pitch_graphics :
      public ::draw2d::graphics
   {
   public:


      ::size_type < double > get_text_extent(const ::string & strText) override { return { 8.0 * (double) strText.length(), 16.0 }; }

      void get_text_metrics_into(::write_text::text_metric & textmetric) override { textmetric.m_dAscent = 12.0; textmetric.m_dDescent = 4.0; }


   };


   class bench_edit :
      public ::user::plain_edit
   {
   public:


      ::pointer < fixed_pitch_graphics > m_pgraphics = ::pointer < fixed_pitch_graphics >::adopt(new fixed_pitch_graphics());


      void frame() { run_graphics_calls(m_pgraphics); }


      // One character typed as the user types it: queued at the caret, then inserted and
      // the line index and the visible lines repaired in the next frame.
      void type(bool bNewStep)
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::user::e_source_user;

         insert_text("x", bNewStep, actioncontext);

         frame();

      }


      // A line typed as a step of its own: the text's line count, not one line's length,
      // grows with the steps.
      void type_line_step()
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = ::user::e_source_user;

         insert_text("x\n", true, actioncontext);

         frame();

      }


      void full_relayout()
      {

         ::pointer < ::draw2d::graphics > pgraphics(m_pgraphics);

         m_dLayoutScrollY = -1.0;

         on_layout_lines(pgraphics);

      }


   };


   // 1 MiB in 20,000 lines of 51 characters and a line feed.
   const std::string & megabyte_text()
   {

      static const std::string s_str = []()
      {

         std::string str;

         for (int i = 0; i < EDIT_LINES; i++)
         {

            str.append(EDIT_LINE_BYTES - 1, (char) ('a' + i % 26));

            str += '\n';

         }

         return str;

      }();

      return s_str;

   }


   ::pointer < bench_edit > new_bench_edit()
   {

      auto pedit = ::pointer < bench_edit >::adopt(new bench_edit());

      pedit->m_bMultiLine = true;

      pedit->m_layout.state(::user::e_layout_design).m_size = { 800, 600 };

      pedit->initialize_own_tree();

      pedit->set_text(megabyte_text().c_str(), {});

      pedit->frame();

      return pedit;

   }


} // namespace


// The reference: the whole line index rebuilt and the visible lines laid out again.
void BM_PlainEditFullRelayout(benchmark::State & state)
{

   auto pedit = new_bench_edit();

   for (auto _ : state)
   {

      pedit->full_relayout();

      benchmark::DoNotOptimize(pedit->m_iaLineStart.back());

   }

   pedit->finalize();

}
BENCHMARK(BM_PlainEditFullRelayout)->Unit(benchmark::kMillisecond);


void BM_PlainEditSetText(benchmark::State & state)
{

   auto pedit = new_bench_edit();

   for (auto _ : state)
   {

      pedit->set_text(megabyte_text().c_str(), {});

      pedit->frame();

      benchmark::DoNotOptimize(pedit->get_line_count());

   }

   pedit->finalize();

}
BENCHMARK(BM_PlainEditSetText)->Unit(benchmark::kMillisecond);


// Characters typed one after the other at the end or in the middle of the text. Arg 0: one
// typing run, which extends one edit-file step; Arg 1: every character a step of its own, so
// the history the edit file reads through grows with them.
void plain_edit_type(benchmark::State & state, bool bMiddle)
{

   auto pedit = new_bench_edit();

   const bool bNewStep = state.range(0) != 0;

   const auto iCaret = bMiddle ? pedit->get_text_length() / 2 : pedit->get_text_length();

   pedit->set_selection(iCaret, iCaret, {});

   for (auto _ : state)
   {

      pedit->type(bNewStep);

   }

   benchmark::DoNotOptimize(pedit->get_text_length());

   pedit->finalize();

}


void BM_PlainEditTypeAtEnd(benchmark::State & state) { plain_edit_type(state, false); }
BENCHMARK(BM_PlainEditTypeAtEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1000);


void BM_PlainEditTypeInTheMiddle(benchmark::State & state) { plain_edit_type(state, true); }
BENCHMARK(BM_PlainEditTypeInTheMiddle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1000);


// A thousand backspaces recorded, then undone and redone one step a frame.
void BM_PlainEditUndoRedoThousandSteps(benchmark::State & state)
{

   auto pedit = new_bench_edit();

   auto iLength = pedit->get_text_length();

   for (int i = 0; i < EDIT_UNDO_STEPS; i++)
   {

      pedit->set_selection(iLength - i, iLength - i, {});

      pedit->_001DeleteSel(true, {});

      pedit->frame();

   }

   for (auto _ : state)
   {

      for (int i = 0; i < EDIT_UNDO_STEPS; i++)
      {

         pedit->edit_undo();

         pedit->frame();

      }

      for (int i = 0; i < EDIT_UNDO_STEPS; i++)
      {

         pedit->edit_redo();

         pedit->frame();

      }

   }

   pedit->finalize();

}
BENCHMARK(BM_PlainEditUndoRedoThousandSteps)->Unit(benchmark::kMillisecond)->Iterations(1);


// Steps recorded one after another on an empty text, each a line typed as a step of its
// own: recording a step costs the same however long the history before it, so 4,000 steps
// take about four times as long as 1,000.
void BM_PlainEditRecordSteps(benchmark::State & state)
{

   for (auto _ : state)
   {

      state.PauseTiming();

      auto pedit = ::pointer < bench_edit >::adopt(new bench_edit());

      pedit->m_bMultiLine = true;

      pedit->m_layout.state(::user::e_layout_design).m_size = { 800, 600 };

      pedit->initialize_own_tree();

      pedit->set_text("", {});

      pedit->frame();

      state.ResumeTiming();

      for (long long i = 0; i < state.range(0); i++)
      {

         pedit->type_line_step();

      }

      state.PauseTiming();

      benchmark::DoNotOptimize(pedit->get_text_length());

      pedit->finalize();

      pedit.release();

      state.ResumeTiming();

   }

}
BENCHMARK(BM_PlainEditRecordSteps)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);
