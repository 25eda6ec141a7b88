#include "veru/exception/call_stack.h"

#include "veru/string/string.h"


namespace
{


   struct call_stack_frame
   {

      ::string m_strFile;
      int m_iLine = 0;
      ::string m_strSymbol;

   };


   void append_formatted_frame(::string & str, const char * pszFormat, const call_stack_frame & frame)
   {

      for (auto psz = pszFormat; *psz; psz++)
      {

         if (*psz != '%' || !psz[1])
         {

            str += *psz;

            continue;

         }

         psz++;

         switch (*psz)
         {
         case 'f':
            str += frame.m_strFile;
            break;
         case 'l':
            str.append_format("%d", frame.m_iLine);
            break;
         case 's':
            str += frame.m_strSymbol;
            break;
         case '%':
            str += '%';
            break;
         default:
            str += '%';
            str += *psz;
            break;
         }

      }

   }


   ::string padded_layout(const call_stack_frame * pframe, int iCount)
   {

      ::string straLocation[::operating_system::CALL_STACK_FRAME_LIMIT];

      ::string straSymbol[::operating_system::CALL_STACK_FRAME_LIMIT];

      for (int i = 0; i < iCount; i++)
      {

         straLocation[i].format("%s (%d)", pframe[i].m_strFile.c_str(), pframe[i].m_iLine);

         straSymbol[i] = pframe[i].m_strSymbol;

      }

      return ::padded_call_stack_lines(straLocation, straSymbol, iCount);

   }


} // namespace


int call_stack_frames(void ** ppaddress, int iSkip, void * paddressFirst, int iFrameLimit)
{

   void * paddressa[::operating_system::CALL_STACK_FRAME_LIMIT];

   int iCaptured = ::operating_system::capture_call_stack(paddressa, ::operating_system::CALL_STACK_FRAME_LIMIT);

   int iFirst = 0;

   while (iFirst < iCaptured && paddressa[iFirst] != paddressFirst)
   {

      iFirst++;

   }

   if (iFirst == iCaptured)
   {

      iFirst = 0;

   }

   iFirst += iSkip > 0 ? iSkip : 0;

   int iCount = iFirst < iCaptured ? iCaptured - iFirst : 0;

   if (iFrameLimit >= 0 && iFrameLimit < iCount)
   {

      iCount = iFrameLimit;

   }

   for (int i = 0; i < iCount; i++)
   {

      ppaddress[i] = paddressa[iFirst + i];

   }

   return iCount;

}


::string call_stack_text(const char * pszFormat, int iSkip, void * paddressFirst, int iFrameLimit)
{

   void * paddressa[::operating_system::CALL_STACK_FRAME_LIMIT];

   int iCount = ::call_stack_frames(paddressa, iSkip, paddressFirst, iFrameLimit);

   return ::call_stack_addresses_text(pszFormat, paddressa, iCount);

}


::string call_stack_addresses_text(const char * pszFormat, void * const * ppaddress, int iCount)
{

   if (iCount > ::operating_system::CALL_STACK_FRAME_LIMIT)
   {

      iCount = ::operating_system::CALL_STACK_FRAME_LIMIT;

   }

   call_stack_frame framea[::operating_system::CALL_STACK_FRAME_LIMIT];

   for (int i = 0; i < iCount; i++)
   {

      ::operating_system::describe_call_stack_frame(framea[i].m_strFile, framea[i].m_iLine, framea[i].m_strSymbol, ppaddress[i]);

   }

   if (!pszFormat || !*pszFormat)
   {

      return ::padded_layout(framea, iCount);

   }

   ::string str;

   for (int i = 0; i < iCount; i++)
   {

      ::append_formatted_frame(str, pszFormat, framea[i]);

   }

   return str;

}


::string padded_call_stack_lines(const ::string * pstrLocation, const ::string * pstrSymbol, int iCount)
{

   long long iLocationWidth = 0;

   for (int i = 0; i < iCount; i++)
   {

      if (pstrLocation[i].length() > iLocationWidth)
      {

         iLocationWidth = pstrLocation[i].length();

      }

   }

   ::string str;

   for (int i = 0; i < iCount; i++)
   {

      ::string strLocation(pstrLocation[i]);

      while (strLocation.length() < iLocationWidth)
      {

         strLocation += ' ';

      }

      str.append_format("%s : %02d : %s\n", strLocation.c_str(), iCount - 1 - i, pstrSymbol[i].c_str());

   }

   return str;

}
