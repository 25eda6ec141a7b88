#pragma once


class atom;
class particle;


// What answers a command given by its id, with an object for context.
class command_handler
{
public:


   virtual ~command_handler() = default;


   // True when the command was handled.
   virtual bool handle_command(const ::atom & atomCommand, ::particle * pparticleContext) = 0;


};
