#include "veru/file/text_file.h"

#include "veru/string/string.h"


namespace file
{


   text_file::text_file() = default;


   text_file::~text_file() = default;


   long long text_file::read_full_string(::string & str)
   {

      ::string strLine;

      while (read_line(strLine))
      {

         str += strLine;

      }

      return 0;

   }


} // namespace file
