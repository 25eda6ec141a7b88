#include "veru/file/file_context.h"

#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>


namespace
{


   bool is_network_path(const ::file::path & path)
   {

      return ::string::begins_ci(path, ::scoped_string("https://")) || ::string::begins_ci(path, ::scoped_string("http://"));

   }


   // The whole file; empty when it cannot be opened.
   std::string local_bytes(const ::file::path & path)
   {

      std::ifstream stream(std::filesystem::path(std::u8string_view((const char8_t *) path.c_str(), (size_t) path.length())), std::ios::binary);

      if (!stream.is_open())
      {

         return {};

      }

      return std::string((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   }


   ::string local_text(const ::file::path & path)
   {

      auto strText = local_bytes(path);

      return ::string(strText.data(), (long long) strText.size());

   }


   // A final line end closes the last line: it does not start another.
   ::string_array lines_of(const ::string & strText)
   {

      ::string_array stra;

      if (strText.is_empty())
      {

         return stra;

      }

      stra.add_lines(strText);

      auto chLast = strText.c_str()[strText.length() - 1];

      if (chLast == '\n' || chLast == '\r')
      {

         stra.erase(stra.get_upper_bound());

      }

      return stra;

   }


} // namespace


file_context::file_context()
{

}


file_context::~file_context()
{

}


::string_array file_context::lines(const ::payload & payloadFile)
{

   auto path = payloadFile.as_file_path();

   if (is_network_path(path))
   {

      return network_lines(path);

   }

   if (path.m_etype != ::file::e_path_file)
   {

      return {};

   }

   return lines_of(local_text(path));

}


::memory file_context::read_whole_file(const ::file::path & path)
{

   if (path.m_etype != ::file::e_path_file)
   {

      return {};

   }

   auto strBytes = local_bytes(path);

   return ::memory(strBytes.data(), (memsize) strBytes.size());

}


::string_array file_context::network_lines(const ::file::path & path)
{

   return {};

}
