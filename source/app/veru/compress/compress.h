#pragma once


#include "veru/function/function.h"
#include "veru/object/particle.h"


namespace file { class file; }


// The engines of the "compress" component ("compress_zlib" implements them). Each transfers
// the whole source, from its current position, into the destination; a failure raises.
class compress :
   virtual public ::particle
{
public:


   ~compress() override;


   // The function is not used by compressors; it is empty.
   virtual void transfer(::file::file * pfileDestination, ::file::file * pfileSource, const ::function < void(long long) > & function);


};


class uncompress :
   virtual public ::particle
{
public:


   ~uncompress() override;


   // The function, when set, hears the count of bytes written so far after every block.
   virtual void transfer(::file::file * pfileDestination, ::file::file * pfileSource, const ::function < void(long long) > & function);


};
