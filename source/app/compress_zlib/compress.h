#pragma once


#include "veru/compress/compress.h"


namespace compress_zlib
{


   // zlib's deflate: a gzip stream by default, a zlib (RFC 1950) stream when asked.
   class compress :
      virtual public ::compress
   {
   public:


      bool m_bGzip = true;
      int m_iLevel = 6;


      ~compress() override;


      void transfer(::file::file * pfileDestination, ::file::file * pfileSource, const ::function < void(long long) > & function) override;


   };


   // zlib's inflate of a gzip or zlib stream, told apart by its header; concatenated gzip
   // members are read one after another, as the gzip command does.
   class uncompress :
      virtual public ::uncompress
   {
   public:


      ~uncompress() override;


      void transfer(::file::file * pfileDestination, ::file::file * pfileSource, const ::function < void(long long) > & function) override;


   };


} // namespace compress_zlib
