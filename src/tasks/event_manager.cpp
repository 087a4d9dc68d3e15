/*
 * Reads one event per Run and calls the handler found for its type. Handlers live in a stack of
 * contexts: a pushed context overrides the types it sets and inherits the rest, and popping it
 * brings the earlier handlers back.
 */
#include "tasks/event_manager.h"

#include "platform/screen.h"
#include "tasks/kernel.h"

void EventContext::SetHandler(int type, EventHandler handler) {
  if (type >= 0 && type < 3) handlers[static_cast<size_t>(type)] = handler;
}

EventHandler EventContext::FindHandler(int type) const {
  if (type < 0 || type >= 3) return nullptr;
  // Walks outward from the innermost context; the first handler set for the type wins.
  for (const EventContext* c = this; c != nullptr; c = c->parent) {
    if (c->handlers[static_cast<size_t>(type)] != nullptr) return c->handlers[static_cast<size_t>(type)];
  }
  return nullptr;
}

EventManager::EventManager(Kernel* kernelToJoin, const char* name) : Task(name), kernel(kernelToJoin) {
  if (kernel != nullptr) kernel->AddTask(this);
  // Gives SetHandler a context to write to from the start.
  PushContext();
}

EventManager::~EventManager() {
  while (top != nullptr) PopContext();
}

void EventManager::PushContext() { top = new EventContext(top); }

void EventManager::PopContext() {
  if (top == nullptr) return;
  EventContext* old = top;
  // The parent is read before the context is deleted.
  top = old->parent;
  delete old;
}

void EventManager::SetHandler(int type, EventHandler handler) {
  if (top != nullptr) top->SetHandler(type, handler);
}

void EventManager::Dispatch(const Event& event) {
  // Without a context, or for a type outside 0 to 2, no handler is found.
  EventHandler handler = top != nullptr ? top->FindHandler(event.type) : nullptr;
  if (handler != nullptr) {
    handler(event);
    return;
  }
  platform::TheScreen().Printf("Event type %d not handled.\n", event.type);
  // An unhandled key stops the kernel; other unhandled events are just reported.
  if (event.type == Event::kKey && kernel != nullptr) kernel->Stop();
}

void EventManager::Run() {
  Event event;
  ReadEvent(event);
  Dispatch(event);
}
