#include "veru/machine_event/machine_event.h"

#include "veru/machine_event/machine_event_data.h"
#include "veru/string/string.h"

#include <filesystem>
#include <fstream>
#include <string_view>


namespace
{


   constexpr std::streamoff HEADER_SIZE = 6;


   void clear_record(::machine_event_data & data)
   {

      data.m_bFlag0 = 0;

      data.m_bFlag1 = 0;

      data.m_memory.set_size(0);

   }


   bool read_exactly(std::ifstream & stream, void * p, std::streamsize iCount)
   {

      stream.read((char *) p, iCount);

      return stream.gcount() == iCount;

   }


   // Every count is checked and the stated length is bounded by the bytes the file
   // still holds before anything is allocated for it.
   bool read_record(std::ifstream & stream, std::streamoff iFileSize, ::machine_event_data & data)
   {

      unsigned char ucha[HEADER_SIZE];

      if (iFileSize < HEADER_SIZE || !read_exactly(stream, ucha, HEADER_SIZE))
      {

         return false;

      }

      const int iLength = (int) ((unsigned int) ucha[2] | ((unsigned int) ucha[3] << 8) | ((unsigned int) ucha[4] << 16) | ((unsigned int) ucha[5] << 24));

      if (iLength < 0 || iLength > iFileSize - HEADER_SIZE)
      {

         return false;

      }

      data.m_memory.set_size(iLength);

      if (!read_exactly(stream, data.m_memory.m_begin, iLength))
      {

         return false;

      }

      data.m_bFlag0 = ucha[0];

      data.m_bFlag1 = ucha[1];

      return true;

   }


} // namespace


machine_event::machine_event() = default;


machine_event::~machine_event() = default;


void machine_event::initialize(::particle * pparticleOwner)
{

   ::particle::initialize(pparticleOwner);

   m_bInitialized = true;

}


::file::path machine_event::machine_event_path()
{

   return m_pathBaseFolder / "machine/happening/machine_event.bin";

}


bool machine_event::read(::machine_event_data & data)
{

   clear_record(data);

   try
   {

      ::string strPath(machine_event_path());

      std::ifstream stream(std::filesystem::path(std::u8string_view((const char8_t *) strPath.c_str(), (size_t) strPath.length())), std::ios::binary);

      if (!stream.is_open())
      {

         return false;

      }

      stream.seekg(0, std::ios::end);

      const std::streamoff iFileSize = stream.tellg();

      stream.seekg(0, std::ios::beg);

      if (read_record(stream, iFileSize, data))
      {

         return true;

      }

   }
   catch (...)
   {

   }

   clear_record(data);

   return false;

}
