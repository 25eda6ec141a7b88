#include "veru/exception/call_stack.h"

#include "veru/string/string.h"


namespace
{


   struct call_stack_frame
   {

      ::string m_strLocation;
      ::string m_strSymbol;

   };


} // namespace


::string call_stack_text(int iFrameLimit)
{

   void * paddressa[::operating_system::CALL_STACK_FRAME_LIMIT];

   int iMaxCount = ::operating_system::CALL_STACK_FRAME_LIMIT;

   if (iFrameLimit >= 0 && iFrameLimit < iMaxCount)
   {

      iMaxCount = iFrameLimit;

   }

   int iCount = ::operating_system::capture_call_stack(paddressa, iMaxCount);

   call_stack_frame framea[::operating_system::CALL_STACK_FRAME_LIMIT];

   long long iLocationWidth = 0;

   for (int i = 0; i < iCount; i++)
   {

      ::string strFile;

      int iLine = 0;

      ::operating_system::describe_call_stack_frame(strFile, iLine, framea[i].m_strSymbol, paddressa[i]);

      framea[i].m_strLocation.format("%s (%d)", strFile.c_str(), iLine);

      if (framea[i].m_strLocation.length() > iLocationWidth)
      {

         iLocationWidth = framea[i].m_strLocation.length();

      }

   }

   ::string str;

   for (int i = 0; i < iCount; i++)
   {

      str.append_format("%-*s : %02d : %s\n", (int) iLocationWidth, framea[i].m_strLocation.c_str(), iCount - 1 - i, framea[i].m_strSymbol.c_str());

   }

   return str;

}
