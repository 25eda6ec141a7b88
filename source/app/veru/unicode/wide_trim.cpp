#include "veru/unicode/wide_trim.h"

#include "veru/string/string.h"


namespace
{


   bool set_contains(const ::scoped_wstring & scopedwstrSet, wd16_character wch)
   {

      for (auto p = scopedwstrSet.m_begin; p < scopedwstrSet.m_end; p++)
      {

         if (*p == wch)
         {

            return true;

         }

      }

      return false;

   }


} // namespace


void trim_right(::wstring & wstr, const ::scoped_wstring & scopedwstrSet)
{

   if (wstr.is_empty() || scopedwstrSet.is_empty())
   {

      return;

   }

   auto iLength = wstr.length();

   auto iKeep = iLength;

   while (iKeep > 0 && set_contains(scopedwstrSet, wstr.m_begin[iKeep - 1]))
   {

      iKeep--;

   }

   if (iKeep == iLength)
   {

      return;

   }

   if (iKeep == 0)
   {

      wstr.clear();

      return;

   }

   if (!wstr.has_heap_data())
   {

      wstr = ::wstring(wstr.m_begin, iKeep);

      return;

   }

   // Copies a shared block; on a private one moves the end and writes the NUL.
   wstr.get_buffer(iKeep);

}
