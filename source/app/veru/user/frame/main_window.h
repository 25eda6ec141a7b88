#pragma once


#include "veru/user/interaction/item.h"
#include "veru/user/frame/user_frame_interaction.h"


class request;


namespace user
{


   // Marks the element of a main window.
   constexpr unsigned long long e_flag_main_window = 1ull << 21;


   // A caption button: the element it stands for and its button type.
   class caption_button_item :
      public ::item
   {
   public:


      long long m_iItemType;


      caption_button_item(::enum_element eelement, long long iItemType);


   };


   // The frame an application uses as its main window: placed on first creation from a ratio
   // of the main monitor (or from the stored record), never smaller than its minimum, with
   // close, maximize and minimize buttons on its caption and the application's title.
   class main_window :
      virtual public ::user::frame_interaction
   {
   public:


      // Fractions of the main monitor when all four are below 10 in magnitude, else pixels.
      ::rectangle_type < double > m_rectangleRatio{};
      // The caption buttons are added when the window is created.
      bool m_bCaptionButtons = true;


      main_window();
      ~main_window() override;


      // The request (when given) kept for the native window's creation, the placement, the
      // application's title (unless the element has a text already), then the window; throws
      // as create_window does.
      virtual void create_main_window(::request * prequest = nullptr);
      // Whether the caption buttons are left out; no here.
      virtual bool suppresses_caption_buttons();

      void restore_frame_display_and_layout() override;
      void install_message_routing(::channel * pchannel) override;
      // The element's rectangle; with its frame host's window, less that window's top inset.
      void get_window_rectangle(::rectangle_i32 & rectangle) override;

      void on_main_window_create(::message::message * pmessage);
      // The three caption buttons as items of the element, each dragged in mode 1.
      void add_caption_buttons();


   protected:


      // The ratio rectangle on the main monitor, shown normal; false without a main monitor.
      bool place_by_ratio(const ::rectangle_type < double > & rectangleRatio);


   };


} // namespace user
