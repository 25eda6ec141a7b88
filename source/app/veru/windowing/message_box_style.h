#pragma once


namespace veru
{


   namespace windowing
   {


      // The Windows message-box style word of a message box's flag word: each field (button
      // set, icon, default button) passes on when Windows knows its value, else it gives 0.
      unsigned int message_box_style(int iBoxFlags);


   } // namespace windowing


} // namespace veru
