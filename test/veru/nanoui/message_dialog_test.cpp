#include "nanoui_test_support.h"
#include "recording_context.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/message_dialog.h"

#include "veru/user/input/enum_key.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // The dialog's buttons in their row, left to right.
   std::vector < ::nanoui::Button * > dialog_buttons(::nanoui::MessageDialog * pdialog)
   {
      std::vector < ::nanoui::Button * > buttons;
      for (auto & pwidget : pdialog->m_children.last()->m_children)
      {
         buttons.push_back(dynamic_cast < ::nanoui::Button * >(pwidget.get()));
      }
      return buttons;
   }


   void click(::nanoui::Screen * pscreen, ::nanoui::Widget * pwidget)
   {
      auto point = pwidget->absolute_position();
      point.x += 2;
      point.y += 2;
      pscreen->on_button_down(::appearance::e_button_kind_left, point, 0, false);
      pscreen->on_button_up(::appearance::e_button_kind_left, point, 0);
   }


} // namespace


TEST(NanouiMessageDialog, ButtonsReportZeroForThePrimaryAndOneForTheAlternative)
{
   struct case_t { bool bAlternative; int iButtons; int iClicked; int iResult; };
   for (auto c : { case_t{ false, 1, 0, 0 }, case_t{ true, 2, 0, 1 }, case_t{ true, 2, 1, 0 } })
   {
      ::nanoui_test::fixture fixture;
      ::nanoui_test::recording_context context;
      auto pdialog = ::pointer < ::nanoui::MessageDialog >::adopt(new ::nanoui::MessageDialog(fixture.m_pscreen.get(),
         ::nanoui::MessageDialog::Warning, "Quit", "Are you sure ?", "Yes", "No", c.bAlternative));
      EXPECT_TRUE(pdialog->m_bModal);
      EXPECT_TRUE(pdialog->focused());
      std::vector < int > results;
      pdialog->m_callback = ::function_of < void(int) >([&](int i)
      {
         EXPECT_LT(fixture.m_pscreen->m_children.find_first(pdialog.get()), 0) << "reported after leaving the screen";
         results.push_back(i);
      });
      // The first frame centres and asks for layout, the second lays the dialog out.
      fixture.m_pscreen->draw(&context);
      fixture.m_pscreen->draw(&context);
      auto buttons = dialog_buttons(pdialog.get());
      ASSERT_EQ((int) buttons.size(), c.iButtons);
      EXPECT_EQ(std::string(buttons.back()->m_strCaption.c_str()), "Yes");
      click(fixture.m_pscreen.get(), buttons[c.iClicked]);
      EXPECT_EQ(results, (std::vector < int >{ c.iResult }));
   }
}


TEST(NanouiMessageDialog, EnterAnswersThePrimaryButtonAndEscapeTheAlternativeOrThePrimary)
{
   struct case_t { bool bAlternative; long long iKey; int iResult; };
   const case_t cases[] =
   {
      { false, ::user::e_key_return, 0 },
      { false, ::user::e_key_escape, 0 },
      { true, ::user::e_key_return, 0 },
      { true, ::user::e_key_escape, 1 },
   };
   for (auto c : cases)
   {
      ::nanoui_test::fixture fixture;
      ::nanoui_test::recording_context context;
      auto pdialog = ::pointer < ::nanoui::MessageDialog >::adopt(new ::nanoui::MessageDialog(fixture.m_pscreen.get(),
         ::nanoui::MessageDialog::Warning, "Quit", "Are you sure ?", "Yes", "No", c.bAlternative));
      std::vector < int > results;
      pdialog->m_callback = ::function_of < void(int) >([&](int i) { results.push_back(i); });
      fixture.m_pscreen->draw(&context);
      fixture.m_pscreen->draw(&context);
      // A key that is neither leaves the dialog up.
      fixture.m_pscreen->on_key_down(::user::e_key_a, 0, 0, {});
      EXPECT_TRUE(results.empty());
      EXPECT_TRUE(fixture.m_pscreen->on_key_down(c.iKey, 0, 0, {})) << c.iKey;
      EXPECT_EQ(results, (std::vector < int >{ c.iResult })) << c.bAlternative << " " << c.iKey;
      EXPECT_LT(fixture.m_pscreen->m_children.find_first(pdialog.get()), 0);
   }
}


TEST(NanouiMessageDialog, IsCentredAtTheFirstDrawAndClosesSilentlyWithoutACallback)
{
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   ::nanoui::Label * plabelAdded = nullptr;
   auto pdialog = ::pointer < ::nanoui::MessageDialog >::adopt(new ::nanoui::MessageDialog(fixture.m_pscreen.get(),
      ::nanoui::MessageDialog::Warning, "Error", "Failed", "OK", "", false,
      ::function_of < void(::nanoui::Widget *) >([&](::nanoui::Widget * pcolumn)
      {
         plabelAdded = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(pcolumn, "Details")).get();
      })));
   EXPECT_TRUE(pdialog->m_bCenterPending);
   fixture.m_pscreen->draw(&context);
   fixture.m_pscreen->draw(&context);
   ASSERT_GT(pdialog->m_size.cx, 0);
   EXPECT_EQ(pdialog->m_point, (::point_type < int >{ (400 - pdialog->m_size.cx) / 2, (300 - pdialog->m_size.cy) / 2 }));
   auto pcolumn = pdialog->m_plabelMessage->m_pwidgetParent.get();
   ASSERT_EQ(pcolumn->m_children.get_count(), 2);
   EXPECT_EQ(pcolumn->m_children[0].get(), plabelAdded) << "the caller's widgets come before the message";
   click(fixture.m_pscreen.get(), dialog_buttons(pdialog.get())[0]);
   EXPECT_LT(fixture.m_pscreen->m_children.find_first(pdialog.get()), 0);
}
