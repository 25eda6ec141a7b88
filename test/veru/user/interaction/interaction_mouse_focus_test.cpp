#include "interaction_test_support.h"

#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <vector>


using ::interaction_test::release_tree;


namespace
{


   // A context that keeps the elements a press gave the focus to, and whether each held the
   // focus of its window when it was handed over.
   class focus_press_context :
      public ::platform::application
   {
   public:


      std::vector < ::user::interaction * > m_interactiona;
      std::vector < bool > m_baFocused;


      void on_element_press_focus(::user::interaction * pinteraction) override
      {

         m_interactiona.push_back(pinteraction);

         auto pwindow = pinteraction->windowing_window();

         m_baFocused.push_back(::is_set(pwindow) && pwindow->m_puserinteractionKeyboardFocus.m_p == pinteraction);

      }


   };


   // A shown top of 200 × 100 with a window, a child over (10, 10, 60, 60) and the context.
   struct focus_press_tree
   {

      ::pointer < focus_press_context > m_pcontext = ::pointer < focus_press_context >::adopt(new focus_press_context());
      ::pointer < ::user::interaction > m_ptop = ::interaction_test::new_element < ::user::interaction >("top");
      ::pointer < ::user::interaction > m_pchild = ::interaction_test::new_element < ::user::interaction >("child");
      ::pointer < ::interaction_test::fake_window > m_pwindow = ::interaction_test::give_window(m_ptop);


      focus_press_tree()
      {

         m_pchild->set_parent(m_ptop);

         show(m_ptop, { 0, 0 }, { 200, 100 });

         show(m_pchild, { 10, 10 }, { 50, 50 });

         for (auto p : { m_ptop.get(), m_pchild.get() })
         {

            p->m_pcontext = m_pcontext;

         }

      }


      ~focus_press_tree()
      {

         m_pwindow->m_puserinteractionKeyboardFocus.release();

         ::interaction_test::forget_mouse(m_pwindow);

         for (auto p : { m_ptop.get(), m_pchild.get() })
         {

            p->m_pcontext = nullptr;

         }

         release_tree(m_ptop);

      }


      static void show(::user::interaction * pinteraction, const ::point_i32 & point, const ::size_i32 & size)
      {

         auto & design = pinteraction->m_layout.design();

         design.m_point = point;

         design.m_size = size;

         design.m_edisplay = ::e_display_normal;

      }


      void press(int x, int y)
      {

         long long lparam = ((long long) (unsigned short) y << 16) | (unsigned short) x;

         auto pmessage = m_ptop->message_from_os_message(::e_message_left_button_down, 0, lparam, 0);

         m_ptop->message_handler(pmessage);

      }


   };


} // namespace


// An element in its keyboard move or size mode takes the focus on a press and is then handed to
// its context; an element outside the mode is not handed over.
TEST(InteractionMouseFocus, AFocusTakingPressHandsTheFocusedElementToItsContext)
{

   focus_press_tree tree;

   tree.press(20, 20);

   EXPECT_TRUE(tree.m_pcontext->m_interactiona.empty()) << "no keyboard mode, no hand-off";

   EXPECT_EQ(nullptr, tree.m_pwindow->m_puserinteractionKeyboardFocus.m_p);

   tree.m_pchild->m_iKeyboardMoveMode = 1;

   tree.press(20, 20);

   ASSERT_EQ(tree.m_pcontext->m_interactiona.size(), 1u);

   EXPECT_EQ(tree.m_pcontext->m_interactiona[0], tree.m_pchild.get());

   EXPECT_TRUE(tree.m_pcontext->m_baFocused[0]) << "the focus is set before the hand-off";

   EXPECT_EQ(tree.m_pwindow->m_puserinteractionKeyboardFocus.m_p, tree.m_pchild.get());

}


// A press on an element that holds the focus but takes none leaves the window without a focus.
TEST(InteractionMouseFocus, APressOnAFocusedElementOutsideTheModeClearsTheWindowsFocus)
{

   focus_press_tree tree;

   tree.m_pchild->m_iKeyboardMoveMode = 2;

   tree.press(20, 20);

   ASSERT_EQ(tree.m_pwindow->m_puserinteractionKeyboardFocus.m_p, tree.m_pchild.get());

   tree.m_pchild->m_iKeyboardMoveMode = 0;

   tree.press(20, 20);

   EXPECT_EQ(nullptr, tree.m_pwindow->m_puserinteractionKeyboardFocus.m_p);

   EXPECT_EQ(tree.m_pcontext->m_interactiona.size(), 1u);

}
