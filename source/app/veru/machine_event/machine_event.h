#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"


class machine_event_data;


// The machine's event record, kept in "machine/happening/machine_event.bin" below the
// base folder. Its lock is the particle's mutex: the reader holds it.
class machine_event :
   virtual public ::particle
{
public:


   bool m_bInitialized = false;
   // The directory system's base folder (set by the owner until the directory system exists).
   ::file::path m_pathBaseFolder;


   machine_event();
   ~machine_event() override;


   void initialize(::particle * pparticleOwner) override;

   virtual ::file::path machine_event_path();

   // Layout: flag 0, flag 1, a signed 32-bit little-endian length N, N data bytes.
   // False, with both flags 0 and no data, when the file is missing or any part of it
   // is short, or when N is negative or larger than what the file holds.
   virtual bool read(::machine_event_data & data);


};
