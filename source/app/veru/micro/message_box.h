#pragma once


#include "veru/micro/dialog.h"
#include "veru/user/control/message_box.h"


namespace nano { namespace graphics { class icon; } }


namespace micro
{


   class still;


   // The self-drawn message box: the request's message, a row of buttons, an optional
   // "Details..." link, and a right-click menu that writes the texts to a file.
   class message_box :
      virtual public ::micro::dialog,
      virtual public ::veru::user::message_box
   {
   public:


      ::string m_strDetailsLabel = "Details...";
      ::pointer < ::micro::still > m_pstillDetails;
      ::pointer < ::nano::graphics::icon > m_picon;
      // The answer, for readers after the request let go of this box.
      ::payload m_payloadResult;


      message_box();
      ~message_box() override;


      virtual void set_icon(::nano::graphics::icon * picon);
      virtual void calculate_rectangle();
      // A details request of this box, shown beside it.
      virtual void show_details();

      // Builds the box: rectangle, buttons, icon, link, focus and the button row.
      void on_bind() override;
      void add_button(const ::string & strText, long long iResult, char chLetter) override;
      void set_dialog_result(const ::payload & payloadResult) override;
      ::payload get_dialog_result() override;
      bool is_message_window() override;
      void on_create() override;
      void on_draw(::nano::graphics::device * pdevice) override;
      void on_click(const ::payload & payloadItem, ::user::mouse * pmouse) override;
      void on_right_click(const ::payload & payloadItem, ::user::mouse * pmouse) override;
      void on_context_menu(::user::mouse * pmouse) override;
      bool run() override;
      long long finalize() override;
      void unbind(::realizable < ::message_box > * prealizable) override;
      // Lets go of the request (of any request for null); what held it last finalizes this box.
      virtual void release_request(::realizable < ::message_box > * prealizable);


   protected:


      void layout_buttons();
      // Once the native window exists: focusing asks for the window, which only then is there.
      void focus_default_button();
      void place_details_link();


   };


   // The box on a main monitor of the size: half its width (nine tenths below 200 pixels),
   // centred.
   ::rectangle_i32 message_box_rectangle(const ::size_i32 & sizeScreen);

   // The screen size of the system's windowing; empty without one.
   ::size_i32 main_screen_size();

   // A click that came with a mouse message marks it handled; a key's click has none.
   void mark_handled(::user::mouse * pmouse);


} // namespace micro
