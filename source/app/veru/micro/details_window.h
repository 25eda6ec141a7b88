#pragma once


#include "veru/micro/message_box.h"


namespace micro
{


   // A message box that shows another box's details in a fixed-width font, twice as high,
   // whose link writes the details to a file.
   class details_window :
      virtual public ::micro::message_box
   {
   public:


      details_window();
      ~details_window() override;


      void calculate_rectangle() override;
      void on_click(const ::payload & payloadItem, ::user::mouse * pmouse) override;


   };


   // Half the monitor's width, five sixteenths of it high, centred; portrait or not.
   ::rectangle_i32 details_window_rectangle(const ::size_i32 & sizeScreen);


} // namespace micro
