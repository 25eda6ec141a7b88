#include "node_windows/console/console.h"

#include "veru/file/file.h"
#include "veru_windows_common/console/std_out_buffer.h"

#include <windows.h>


namespace veru_windows
{


   console::console()
   {

      // A process that has a console already keeps it.
      ::AllocConsole();

      ::SetConsoleOutputCP(437);

      auto pbuffer = ::pointer < ::std_out_buffer >::adopt(new ::std_out_buffer());

      pbuffer->initialize(this);

      m_pfile = pbuffer;

      m_stream.m_pfile = m_pfile;

   }


   console::~console()
   {

      ::FreeConsole();

      m_pfile.release();

   }


   int console::set_screen_size(int iRows, int iColumns)
   {

      m_iRows = iRows;

      m_iColumns = iColumns;

      auto handle = ::GetStdHandle(STD_OUTPUT_HANDLE);

      SMALL_RECT rectangle { 0, 0, (SHORT) (iColumns - 1), (SHORT) (iRows - 1) };

      ::SetConsoleWindowInfo(handle, TRUE, &rectangle);

      return ::SetConsoleScreenBufferSize(handle, COORD { (SHORT) iColumns, (SHORT) iRows });

   }


   int console::set_cursor_visibility(bool bVisible)
   {

      auto handle = ::GetStdHandle(STD_OUTPUT_HANDLE);

      CONSOLE_CURSOR_INFO info {};

      ::GetConsoleCursorInfo(handle, &info);

      info.bVisible = bVisible ? TRUE : FALSE;

      return ::SetConsoleCursorInfo(handle, &info);

   }


   int console::set_cursor_position(int iRow, int iColumn)
   {

      return ::SetConsoleCursorPosition(::GetStdHandle(STD_OUTPUT_HANDLE), COORD { (SHORT) iColumn, (SHORT) iRow });

   }


   int console::set_text_attribute(int iAttribute)
   {

      m_iTextAttribute = iAttribute;

      return ::SetConsoleTextAttribute(::GetStdHandle(STD_OUTPUT_HANDLE), (WORD) (iAttribute & 0xFFFF));

   }


   int console::fill_text_attribute(int iAttribute, int iFirstRow, int iCount)
   {

      if (iCount < 0)
      {

         iCount += m_iRows + 1;

      }

      if (iCount > m_iRows - iFirstRow)
      {

         iCount = m_iRows - iFirstRow;

      }

      // Counted back past the first row, or a first row past the end: nothing to fill. As an
      // unsigned cell count it would fill the console to its end.
      if (iCount < 0)
      {

         iCount = 0;

      }

      DWORD dwWritten = 0;

      return ::FillConsoleOutputAttribute(::GetStdHandle(STD_OUTPUT_HANDLE), (WORD) (iAttribute & 0xFFFF), (DWORD) (iCount * m_iColumns), COORD { 0, (SHORT) iFirstRow }, &dwWritten);

   }


   void console::write(const void * pBegin, const void * pEnd)
   {

      m_pfile->write(pBegin, (memsize) ((const char *) pEnd - (const char *) pBegin));

   }


} // namespace veru_windows
