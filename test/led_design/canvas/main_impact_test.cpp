#include "led_design/canvas/MainImpact.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/connector.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/theme.h"

#include "../../veru/nanoui/recording_context.h"
#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>


namespace
{


   // A canvas widget at scale 1 without pan over one screen layer at the raster origin: canvas
   // pixels are layer pixels.
   class impact_design
   {
   public:


      led_design_test::design m_design;
      ::pointer < ::boxes_layer > m_player;
      ::pointer < ::MainImpact > m_pimpact = ::pointer < ::MainImpact >::adopt(new ::MainImpact(m_design.m_pglobal, nullptr));


      impact_design()
      {

         m_design.m_pglobal->m_pproject = m_design.m_pproject;

         m_design.m_pproject->m_layera.clear();

         m_design.m_pglobal->m_bAutoSelect = false;

         m_player = m_design.m_pproject->add_screen_layer();

         m_player->m_iOffsetX = 0;

         m_player->m_iOffsetY = 0;

         // The data path's markers are found where the path is drawn.
         m_player->m_bDrawSnake = 1;

         m_design.m_pproject->set_selected(0);

         m_pimpact->m_pointPan = { 0, 0 };

      }


      ~impact_design()
      {

         m_pimpact->dispose();

         m_design.m_pglobal->m_pproject.release();

      }


      void click(int x, int y)
      {

         m_pimpact->mouse_button_event({ x, y }, 1, true, false, 0);

         m_pimpact->mouse_button_event({ x, y }, 1, false, false, 0);

      }


   };


   // Stops at the translation the canvas makes after the frame build, until let go: the
   // frame drawn half way.
   class pausing_context :
      public ::nanoui_test::recording_context
   {
   public:


      std::atomic < bool > m_bReached{ false };
      std::atomic < bool > m_bGo{ false };


      void translate(float x, float y) override
      {

         ::nanoui_test::recording_context::translate(x, y);

         m_bReached = true;

         while (!m_bGo)
         {

            std::this_thread::yield();

         }

      }


   };


} // namespace


TEST(MainImpact, ASecondClickOnAMarkerOpensItsStyledEditorAndTheCommitRenamesThePort)
{

   impact_design d;

   auto pconnector = d.m_player->get_connector(&d.m_player->m_snakeData, 3, true, false);

   pconnector->m_rectangle = { 10, 20, 60, 40 };

   d.click(30, 30);

   EXPECT_EQ(pconnector->m_iClickCount, 1);

   EXPECT_FALSE(pconnector->m_ptextboxEditor);

   EXPECT_FALSE(is_point_set(d.m_pimpact->m_pointPanAnchor)) << "the marker took the click";

   d.click(30, 30);

   ::pointer < ::nanoui::TextBox > ptextbox = pconnector->m_ptextboxEditor;

   ASSERT_TRUE(ptextbox);

   EXPECT_EQ(ptextbox->m_strValue, "P3");

   EXPECT_EQ(ptextbox->m_iFontSize, 20);

   EXPECT_EQ(ptextbox->m_colorBackground, (::color::color{ 0, 0, 0, 204 }));

   EXPECT_EQ(ptextbox->m_colorFrameOuter, (::color::color{ 0, 0, 0, 255 }));

   {

      // Drawn over the design with the canvas; nothing to build (the double draws no layer
      // pictures).
      d.m_player->m_bChanged = false;

      d.m_design.m_pglobal->take_project_changed();

      d.m_pimpact->m_size = { 1024, 640 };

      ptextbox->set_theme(::pointer < ::nanoui::Theme >::adopt(new ::nanoui::Theme()).get());

      ::nanoui_test::recording_context context;

      d.m_pimpact->draw(&context);

      int iEditorTexts = 0;

      for (auto & str : context.calls("text"))
      {

         iEditorTexts += str.find(" 'P3' ") != std::string::npos ? 1 : 0;

      }

      EXPECT_EQ(iEditorTexts, 1) << "the editor is drawn with the canvas";

   }

   // Over the marker, its width stretched to 3 times (below 2 cabinets).
   EXPECT_EQ(ptextbox->m_point, (::point_type < int >{ 10, 20 }));

   EXPECT_TRUE(d.m_pimpact->mouse_button_event({ 20, 30 }, 1, true, false, 0)) << "the editor takes a press on it";

   d.m_player->m_bChanged = false;

   EXPECT_TRUE(ptextbox->m_callbackCommit("Main A"));

   EXPECT_EQ(pconnector->get_text(), "Main A");

   ASSERT_EQ(d.m_player->m_straPConnectorNames.get_count(), 3);

   EXPECT_EQ(d.m_player->m_straPConnectorNames[0], "");

   EXPECT_EQ(d.m_player->m_straPConnectorNames[2], "Main A");

   EXPECT_TRUE(d.m_player->m_bChanged);

   // A click away from every marker ends the edit.
   d.click(500, 500);

   EXPECT_EQ(pconnector->m_iClickCount, -1);

}


// Another window's drawing thread builds the frame's pixels under the frame lock: the canvas
// fills its frame from them under that lock too.
TEST(MainImpact, TheFrameIsFilledUnderTheFrameLock)
{

   impact_design d;

   ::nanoui_test::recording_context context;

   ::canvas_frame_placement placement;

   placement.m_bFrame = true;

   placement.m_rectangleFrame = { 0.0f, 0.0f, 64.0f, 32.0f };

   led_design_test::frame_lock_holder holder(d.m_design.m_pglobal);

   std::atomic < bool > bFilled{ false };

   std::thread threadDraw([&]() { d.m_pimpact->draw_frame(&context, true, placement, 1); bFilled = true; });

   std::this_thread::sleep_for(std::chrono::milliseconds(50));

   EXPECT_FALSE(bFilled.load()) << "the fill waits for the frame build";

   holder.release();

   threadDraw.join();

   EXPECT_TRUE(bFilled.load());

}


// A command that changes the layers takes the frame lock: the canvas holds it for its whole
// frame, whose overlays read the current layer after the frame build, so the command waits.
TEST(MainImpact, ALayerCommandWaitsForTheCanvasFrameThatReadsTheLayers)
{

   impact_design d;

   // The outline of the current screen layer shows while Shift is held.
   d.m_design.m_pglobal->m_uKeysDown = e_key_word_shift;

   // Nothing to build: the double draws no layer pictures.
   d.m_player->m_bChanged = false;

   d.m_design.m_pglobal->take_project_changed();

   pausing_context context;

   std::thread threadDraw([&]() { d.m_pimpact->draw_second(&context); });

   while (!context.m_bReached)
   {

      std::this_thread::yield();

   }

   std::atomic < bool > bDeleted{ false };

   std::thread threadCommand([&]() { d.m_design.m_pglobal->delete_current_layer(); bDeleted = true; });

   std::this_thread::sleep_for(std::chrono::milliseconds(50));

   EXPECT_FALSE(bDeleted.load()) << "the delete waits for the frame";

   context.m_bGo = true;

   threadDraw.join();

   threadCommand.join();

   EXPECT_TRUE(context.has("rect 0 0 1024 640")) << "the outline of the layer the frame began with";

   EXPECT_EQ(context.calls("save").size(), context.calls("restore").size()) << "the outline leaves the drawing state as it found it";

   EXPECT_EQ(d.m_design.m_pproject->m_layera.get_count(), 0);

}


// The widget's leave reaches the canvas: the mouse is off it, so no cabinet stays framed.
TEST(MainImpact, LeavingTheCanvasTakesTheMouseOffIt)
{

   impact_design d;

   d.m_pimpact->mouse_motion_event({ 30, 30 }, { 0, 0 }, false, 0);

   EXPECT_TRUE(d.m_pimpact->is_mouse_over());

   EXPECT_FALSE(d.m_pimpact->mouse_enter_event({ 30, 30 }, false, 0)) << "the leave is left to the parent";

   EXPECT_FALSE(d.m_pimpact->is_mouse_over());

}
