#pragma once


#include "veru/object/particle.h"
#include "veru/text/write_text_stream.h"


namespace console
{


   // A text console the program opens for itself: its size, cursor and colours, and a text
   // stream that writes to it. The operating-system back-ends give the behaviour.
   class console :
      virtual public ::particle
   {
   public:


      ::write_text_stream m_stream;
      int m_iTextAttribute = 0;


      console();
      ~console() override;


      // 0 here and on Windows.
      virtual int console_reserved_a();
      // The answers are the operating system's success values.
      virtual int set_screen_size(int iRows, int iColumns) = 0;
      virtual int set_cursor_visibility(bool bVisible) = 0;
      virtual int set_cursor_position(int iRow, int iColumn) = 0;
      virtual int set_text_attribute(int iAttribute) = 0;
      // From the first row, the count of rows; a negative count counts from the last row
      // (-1: through the last).
      virtual int fill_text_attribute(int iAttribute, int iFirstRow, int iCount) = 0;
      virtual void write(const void * pBegin, const void * pEnd) = 0;
      // Not provided: interface_only.
      virtual void console_reserved_b();


   };


} // namespace console
