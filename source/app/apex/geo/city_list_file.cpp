#include "apex/geo/city_list_file.h"

#include "veru/file/memory_file.h"
#include "veru/memory/block.h"
#include "veru/stream/binary_stream.h"


namespace
{


   // The count of a column, or -1 when it cannot be honest: each element takes at least
   // iMinimumElementSize bytes of what is left.
   long long read_city_list_count(::binary_stream & stream, ::file::file * pfile, long long iMinimumElementSize)
   {

      long long iCount = -1;

      if (stream.read_bytes(&iCount, 8) != 8 || iCount < 0)
      {

         return -1;

      }

      auto iLeft = (long long) pfile->remaining_size();

      return iCount <= iLeft / iMinimumElementSize ? iCount : -1;

   }


   bool read_city_list_texts(::binary_stream & stream, ::file::file * pfile, ::string_array & stra)
   {

      auto iCount = read_city_list_count(stream, pfile, 1);

      if (iCount < 0)
      {

         return false;

      }

      stra.set_size(iCount);

      for (long long i = 0; i < iCount; i++)
      {

         stream.read_string(stra[i]);

         if (stream.is_failed())
         {

            stra.set_size(i);

            return false;

         }

      }

      return true;

   }


   template < typename NUMBER >
   bool read_city_list_numbers(::binary_stream & stream, ::file::file * pfile, ::numeric_array < NUMBER > & numbera)
   {

      auto iCount = read_city_list_count(stream, pfile, 8);

      if (iCount < 0)
      {

         return false;

      }

      numbera.set_size(iCount);

      auto iRead = (long long) stream.read_bytes(numbera.data(), (memsize) (iCount * 8)) / 8;

      numbera.set_size(iRead);

      return iRead == iCount;

   }


   void write_city_list_texts(::binary_stream & stream, const ::string_array & stra)
   {

      stream.write_int64(stra.get_count());

      for (auto & str : stra)
      {

         stream.write_string(str);

      }

   }


   template < typename NUMBER >
   void write_city_list_numbers(::binary_stream & stream, const ::numeric_array < NUMBER > & numbera)
   {

      stream.write_int64(numbera.get_count());

      stream.write_bytes(numbera.data(), (memsize) (numbera.get_count() * 8));

   }


} // namespace


namespace geo
{


   void read_city_list(const city_list_columns & columns, const ::block & block)
   {

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file(block));

      ::binary_stream stream(pfile);

      read_city_list_texts(stream, pfile, columns.m_straCity)
         && read_city_list_texts(stream, pfile, columns.m_straCityLo)
         && read_city_list_numbers(stream, pfile, columns.m_iaId)
         && read_city_list_numbers(stream, pfile, columns.m_daLon)
         && read_city_list_numbers(stream, pfile, columns.m_daLat);

   }


   void write_city_list(::binary_stream & stream, const city_list_columns & columns)
   {

      write_city_list_texts(stream, columns.m_straCity);

      write_city_list_texts(stream, columns.m_straCityLo);

      write_city_list_numbers(stream, columns.m_iaId);

      write_city_list_numbers(stream, columns.m_daLon);

      write_city_list_numbers(stream, columns.m_daLat);

   }


} // namespace geo
