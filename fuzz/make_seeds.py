#!/usr/bin/env python3
"""Writes the seed files of the fuzz targets into corpus/ (run from fuzz/)."""
import os
import struct


def record(kind, front='', number=0, a='', b='', c='', d='', answer='', back=''):
    def field(text, size):
        data = text.encode('cp1252')
        return (data + b' ' * size)[:size]
    return (field(kind, 1) + field(front, 444) + struct.pack('<h', number) + field(a, 75) + field(b, 75)
            + field(c, 75) + field(d, 75) + field(answer, 1) + field(back, 444))


def info(kind_text):
    return record('I', '', 0, '12/14/2026', kind_text, 'Seed deck', 'Quillo', '', 'A deck to start from')


END = record('X')


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


deck = 'corpus/deck'
write(deck, 'standard.qvr', info(' Standard') + record('E', 'Front 1', 1, back='Back 1')
      + record('E', 'Café & €', 2, back='Crème') + END)
write(deck, 'extended.qvr', info('Extended') + record('M', 'Which?', 1, 'A & B', 'C', 'D', 'E', 'A')
      + record('T', 'The sun is a star', 2, answer='T') + END)
write(deck, 'information-only.qvr', info(' Standard') + END)
write(deck, 'gap.qvr', info(' Standard') + record('E', 'one', 1) + record('E', 'two', 2) + record('E', 'four', 4) + END)
write(deck, 'no-end-record.qvr', info(' Standard') + record('E', 'one', 1))
write(deck, 'rows-201-202.qvr', info(' Standard') + record('E', 'a', 201) + record('E', 'b', 202) + END)
write(deck, 'number-203.qvr', info(' Standard') + record('E', 'a', 203) + END)
write(deck, 'cut-short.qvr', (info(' Standard') + record('E', 'one', 1))[:1192 + 600])
write(deck, 'bytes-after-end.qvr', info(' Standard') + record('E', 'one', 1) + END + b'\n\x00junk')
write(deck, 'empty.qvr', b'')
