#pragma once


#include "veru/object/pointer.h"


class memory;
class particle;
namespace image { class image; class image_context; class save_options; }
template < typename COORDINATE > struct size_type;


// The design's pictures through the image services: decoding bytes from files and projects,
// encoding for the project text and the exports.
class picture_codec
{
public:


   // Null where no image services are registered.
   static ::pointer < ::image::image_context > image_context_of(::particle * pparticle);

   // A new transparent image of that size; null when the image services give none or the
   // size is past what they accept, which sizes from files and typed boxes must not reach.
   static ::pointer < ::image::image > create_image(::particle * pparticle, const ::size_type < int > & size);

   // The picture the bytes hold, or null when the image services read none; the services
   // check the sides before they allocate.
   static ::pointer < ::image::image > decode(::particle * pparticle, const ::memory & memory);

   // Throws ::exception when the picture cannot be encoded in that format.
   static void encode(::particle * pparticle, ::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions);


};
