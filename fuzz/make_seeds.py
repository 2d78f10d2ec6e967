#!/usr/bin/env python3
"""Writes the seed files of the fuzz targets into corpus/ (run from fuzz/)."""
import os
import shutil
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

ext = 'corpus/importext'
with open('../import/tests/fixtures/extended-example.txt', 'rb') as f:
    write(ext, 'example.txt', f.read())
write(ext, 'choices-out-of-order.txt', b'EXT\n1. a\nA. x\nC. y\nB. z\n=A\n')
write(ext, 'true-false-then-question.txt', b'EXT\n1. a\n=F\n2. b\n=T\n')
write(ext, 'crlf-utf8.txt', b'\xef\xbb\xbfEXT\r\n1. Caf\xc3\xa9 & \xe2\x82\xac\r\nA. oui\r\nB. non\r\n=a\r\n')
write(ext, 'no-key.txt', b'EXT\n1. question\nA. x\n\n2. next\n=T\n')
write(ext, 'bad-number.txt', b'EXT\n1.5. a\n=T\n')
write(ext, '201-cards.txt', b'EXT\n' + b''.join(b'%d. q%d\n=T\n\n' % (n, n) for n in range(1, 202)))

std = 'corpus/importstd'
with open('../import/tests/fixtures/standard-example.txt', 'rb') as f:
    write(std, 'example.txt', f.read())
write(std, 'several-lines.txt',
      b'STD\n1.\n*>F\nfront one\ncontinued\n*>B\nback\nmore back\n\n2.\n*>F\nsecond\n*>B\nback two\n\n*END*\n')
write(std, 'last-card-without-empty-line.txt', b'STD\n1.\n*>F\na\n*>B\nb\n')
write(std, 'cr-cp1252.txt', b'STD\r1.\r*>F\rCaf\xe9 \x80\r*>B\rb\r\r*END*\r')
write(std, 'bad-sequence.txt', b'STD\n2.\n*>F\na\n*>B\nb\n\n*END*\n')
write(std, '201-cards.txt', b'STD\n' + b''.join(b'%d.\n*>F\nf%d\n*>B\nb%d\n\n' % (n, n, n) for n in range(1, 202)) + b'*END*\n')

# The card-sheet template as the build installs it, and small workbooks for
# what it does not use.
tpl = 'corpus/template'
os.makedirs(tpl, exist_ok=True)
shutil.copyfile('../printing/Pindra.xlt', os.path.join(tpl, 'Pindra.xlt'))


def workbook(table, styles='', options='', more='', table_attributes=''):
    return ('<?xml version="1.0"?>\n'
            '<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" '
            'xmlns:x="urn:schemas-microsoft-com:office:excel" '
            'xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">\n'
            '<Styles>' + styles + '</Styles>\n' + more +
            '<Worksheet ss:Name="One"><Table' + table_attributes + '>' + table + '</Table>'
            '<WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">' + options + '</WorksheetOptions>'
            '</Worksheet>\n</Workbook>\n')


write(tpl, 'spans-and-indexes.xml', workbook(
    '<Column ss:Width="100"/><Column ss:Index="3" ss:Span="2" ss:Width="50" ss:StyleID="boxed"/>'
    '<Row ss:Height="20"><Cell><Data ss:Type="String">A1</Data></Cell>'
    '<Cell ss:Index="3" ss:StyleID="boxed"><Data ss:Type="String">C1</Data></Cell></Row>'
    '<Row ss:Hidden="1" ss:Span="3"/><Row ss:Index="9" ss:StyleID="boxed"><Cell ss:Index="256"/></Row>'
    '<Row ss:Index="65536"><Cell/></Row>',
    styles='<Style ss:ID="Default"><Font ss:FontName="Arial" ss:Size="10"/></Style>'
           '<Style ss:ID="boxed" ss:Parent="Default"><Alignment ss:Horizontal="Right" ss:Vertical="Top" '
           'ss:WrapText="1"/><Borders><Border ss:Position="Left" ss:LineStyle="Double" ss:Weight="3" '
           'ss:Color="#FF0000"/></Borders><Font ss:Bold="1" ss:Italic="1"/></Style>',
    table_attributes=' ss:ExpandedColumnCount="256" ss:ExpandedRowCount="65536" '
                     'ss:DefaultColumnWidth="48" ss:DefaultRowHeight="12.75"').encode('utf-8'))
write(tpl, 'page-setup-two-sheets.xml', workbook(
    '<Row><Cell><Data ss:Type="String">first</Data></Cell></Row>',
    options='<PageSetup><Layout x:Orientation="Landscape" x:CenterHorizontal="1" x:CenterVertical="1"/>'
            '<PageMargins x:Bottom="1" x:Left="0.5" x:Right="0.5" x:Top="1"/></PageSetup>'
            '<Print><PaperSizeIndex>9</PaperSizeIndex></Print>',
    more='<ExcelWorkbook xmlns="urn:schemas-microsoft-com:office:excel"><ActiveSheet>1</ActiveSheet></ExcelWorkbook>')
    .replace('</Workbook>', '<Worksheet ss:Name="Two"><Table><Row><Cell ss:Index="3">'
                            '<Data ss:Type="String">second</Data></Cell></Row></Table></Worksheet></Workbook>')
    .encode('utf-8'))
write(tpl, 'rich-text-utf16.xml', workbook(
    '<Row><Cell><ss:Data ss:Type="String" xmlns="http://www.w3.org/TR/REC-html40">'
    '<B>Caf\u00e9</B> <Font html:Color="#FF0000">&amp; \u20ac</Font></ss:Data></Cell></Row>')
    .replace('<Workbook ', '<Workbook xmlns:html="http://www.w3.org/TR/REC-html40" ')
    .encode('utf-16'))
# Nesting: a cell's rich text nested to the deepest level a workbook may
# have, and 60,000 deep, never closed.
write(tpl, 'nested-256-deep.xml', workbook(
    '<Row><Cell><Data ss:Type="String">' + '<B>a' * 250 + 'x' + '</B>' * 250 + '</Data></Cell></Row>').encode('utf-8'))
write(tpl, 'nested-60000-deep.xml', workbook(
    '<Row><Cell><Data ss:Type="String">' + '<B>' * 60000).encode('utf-8'))
