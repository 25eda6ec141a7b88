#pragma once


#include "veru/console/console.h"


namespace file { class file; }


namespace veru_windows
{


   // The process's own Win32 console, opened with the object and freed with it. Every call
   // acts on the standard output handle as it is at that moment; the text stream writes
   // straight to it.
   class console :
      virtual public ::console::console
   {
   public:


      int m_iColumns = 0;
      int m_iRows = 0;
      ::pointer < ::file::file > m_pfile;


      console();
      ~console() override;


      // The window first, then the buffer; the buffer's answer.
      int set_screen_size(int iRows, int iColumns) override;
      int set_cursor_visibility(bool bVisible) override;
      int set_cursor_position(int iRow, int iColumn) override;
      int set_text_attribute(int iAttribute) override;
      // Whole rows of the size last set, cut at the last row.
      int fill_text_attribute(int iAttribute, int iFirstRow, int iCount) override;
      void write(const void * pBegin, const void * pEnd) override;


   };


} // namespace veru_windows
